// The rule interpreter: finds the first rule of the script for the current room, an object
// and a trigger whose conditions hold, and performs its actions letter by letter.
#pragma once

#include <cstdint>

#include "game/script/rule_format.h"

namespace marvo {

struct RulesParts;
class RulesDisplay;

// True when a rule matched, whatever its actions did. What the rules show goes to `display`.
bool run_rules(RulesParts& game, RulesDisplay& display, std::uint16_t n, char trigger);

}  // namespace marvo
