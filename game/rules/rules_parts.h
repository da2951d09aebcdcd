// The rules' own state over the pop-ups' parts: the random generator, the ends a rule asks
// for and the rules' working storage.
#pragma once

#include "game/popups/popups_parts.h"
#include "game/rules/flags.h"
#include "game/rules/random.h"
#include "game/rules/rules_state.h"

namespace marvo {

struct RulesParts : PopupsParts {
    using PopupsParts::PopupsParts;

    Random random;
    Flags flags;       // a rule's K and S, for the game loop
    RulesState rules;  // candidate lists, the picker's choice, nesting of moves
};

}  // namespace marvo
