/*
 * Rebuilds the candidate lists from entry 1 on, asking `test` only about objects with a count
 * above 0; entries beyond the new count keep their old contents.
 */
#include "game/rules/candidates.h"

namespace marvo {

void collect_candidates(const World& w, RulesState& r, const std::function<bool(std::uint16_t object)>& test)
{
    r.candidate_count = 0;
    for (std::uint16_t i = 1; i <= kObjectCount; ++i) {
        if (w.count_of(i) == 0 || !test(i)) continue;
        ++r.candidate_count;
        r.candidate_objects[r.candidate_count] = i;
        r.candidate_names[r.candidate_count] = w.name_of(i);
    }
}

}  // namespace marvo
