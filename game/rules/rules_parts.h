// The rules' own state over the input's parts: the random generator, the flags that cross
// the game's parts and the rules' working storage.
#pragma once

#include "game/input/input_parts.h"
#include "game/rules/flags.h"
#include "game/rules/random.h"
#include "game/rules/rules_state.h"

namespace marvo {

struct RulesParts : InputParts {
    using InputParts::InputParts;

    Random random;
    Flags flags;       // end, restart, game-over ... flags
    RulesState rules;  // candidate lists, the picker's choice, nesting of moves
};

}  // namespace marvo
