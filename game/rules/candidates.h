// Collecting the objects an action offers or a report names into the candidate lists.
#pragma once

#include <cstdint>
#include <functional>

#include "game/rules/rules_state.h"
#include "game/script/world.h"

namespace marvo {

// Candidate lists := the objects 1..98, in ascending order, that pass `test` and whose count
// is above 0 (an object with count 0 is in no list).
void collect_candidates(const World& w, RulesState& r, const std::function<bool(std::uint16_t object)>& test);

}  // namespace marvo
