// The player's actions: take, put down, use and examine an object, and walk. They decide;
// what they offer is chosen by `chooser`, what they show goes to `display`.
#pragma once

#include "game/script/world.h"

namespace marvo {

struct Game;
class ObjectChooser;
class RulesDisplay;

void take(Game& game, ObjectChooser& chooser, RulesDisplay& display);
void put_down(Game& game, ObjectChooser& chooser, RulesDisplay& display);
void use(Game& game, ObjectChooser& chooser, RulesDisplay& display);
void examine(Game& game, ObjectChooser& chooser, RulesDisplay& display);
void go(Game& game, RulesDisplay& display, Direction direction);

}  // namespace marvo
