// The rules' own state over the input's parts: the random generator, the ends a rule asks
// for and the rules' working storage.
#pragma once

#include "game/input/input_parts.h"
#include "game/rules/flags.h"
#include "game/rules/random.h"
#include "game/rules/rules_state.h"

namespace marvo {

struct RulesParts : InputParts {
    using InputParts::InputParts;

    Random random;
    Flags flags;       // a rule's K and S, for the game loop
    RulesState rules;  // candidate lists, the picker's choice, nesting of moves
};

}  // namespace marvo
