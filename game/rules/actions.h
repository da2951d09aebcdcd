// The player's actions: take, put down, use and examine an object, and walk. They decide;
// what they offer is chosen by `chooser`, what they show goes to `display`.
#pragma once

#include "game/script/world.h"

namespace marvo {

struct RulesParts;
class ObjectChooser;
class RulesDisplay;

void take(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display);
void put_down(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display);
void use(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display);
void examine(RulesParts& game, ObjectChooser& chooser, RulesDisplay& display);
void go(RulesParts& game, RulesDisplay& display, Direction direction);

}  // namespace marvo
