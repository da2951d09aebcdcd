// What the rules of a script say, read once before a search: for every rule its trigger,
// room, object, the entries its conditions test and the action letters it performs with
// their numbers. The solver plays every move through the rule interpreter itself; these
// facts only tell it which parts of a state no rule can ever read, so that states differing
// only there may be counted as one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/script/script_store.h"

namespace marvo::solve {

struct RuleFacts {
    std::uint8_t trigger = 0;  // '#', '~', '_' or '%'
    std::uint16_t room = 0;
    std::uint16_t object = 0;  // 0 for '%' rules
    bool has_chain = false;    // an `&` follows the header
    struct Condition {
        std::uint8_t letter;  // 'M', 'N', 'E', 'W', or another letter (never true)
        std::uint16_t entry;
    };
    std::vector<Condition> conditions;
    struct Action {
        std::uint8_t letter;  // upper case
        std::array<std::uint16_t, 3> operands;
    };
    std::vector<Action> actions;  // as performed when the rule matches
};

// Reads every rule the interpreter's search can stop at, in script order.
std::vector<RuleFacts> read_rule_facts(const ScriptStore& script);

// Objects whose part of a state no rule reads, and when. An object X qualifies when no
// condition tests entry X and X is not the lit torch (95), which the dark room looks at.
// Its part is its location, count and flags, with the state entries that only X's own rules
// test and set ("private" entries). X is inert in a state when every rule for X that could
// still match changes nothing but X's part (texts, waits, K and X's own part): a rule that
// does more is dead for good once an entry its conditions need "not set" (`E k`) is set,
// where k is one that the rules only ever set (never clear).
struct InertObject {
    std::uint16_t object = 0;
    std::vector<std::uint16_t> private_entries;
    // Inert once, for each group, at least one of its entries is 65000; inert always when empty.
    std::vector<std::vector<std::uint16_t>> needs_one_set;
};

struct InertFacts {
    bool chains_everywhere = false;  // every rule that can match an ordinary object carries a chain
    std::vector<InertObject> objects;
    // State entries that only decide whether a text is printed: tested and set only by entry
    // and examine rules that print, wait or set them, with no later rule for the same event
    // (whether they match decides nothing else). Only found when chains are everywhere.
    std::vector<std::uint16_t> decorative;
    // Objects whose number of uses left matters only up to a cap: every use rule for them
    // renews them (I, J), takes them out of play (E), ends the game, or can match only once
    // (it needs an entry unset that it sets itself, and the rules only ever set it); the cap
    // is one more than the number of those once-only rules, and no rule puts the object
    // anywhere with D. A count at or above the cap behaves as any other there, and an object
    // out of play has none that matters.
    struct CountCap {
        std::uint16_t object;
        std::uint16_t cap;
    };
    std::vector<CountCap> count_caps;
    // States retired for good: a state entry (not an object) whose every testing rule also
    // needs unset (E k) an entry k that the rules only ever set. Once, for each such rule,
    // one of its k is set, no rule can read the entry again: it is left out of the state.
    // Only found when chains are everywhere (no rule inherits another's outcome).
    struct Retired {
        std::uint16_t entry;
        std::vector<std::vector<std::uint16_t>> needs_one_set;
    };
    std::vector<Retired> retired;
};

InertFacts find_inert_objects(const std::vector<RuleFacts>& rules);

}  // namespace marvo::solve
