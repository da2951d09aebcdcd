// The working storage of the rules, actions and reports: the candidate lists the object
// actions and the reports collect into, the picker's last choice, and how deep the moves
// of rules that move the player again are nested.
#pragma once

#include <array>
#include <cstdint>

#include "game/popups/picker.h"

namespace marvo {

struct RulesState {
    PickList candidate_names{};                                   // entries 1..count
    std::array<std::uint16_t, kPickMax + 1> candidate_objects{};  // the object behind each name
    std::uint16_t candidate_count = 0;
    std::uint8_t picker_choice = 0;    // the candidate picked last, 0 for none
    unsigned move_depth = 0;           // entry rules running inside moves of rules
    unsigned nested_moves = 0;         // moves of entry rules since the outermost rule began
    unsigned rule_moves = 0;           // every move of a rule since the outermost rule began
    bool entry_rules_stopped = false;  // the bound was reached: moves run no more entry rules
};

}  // namespace marvo
