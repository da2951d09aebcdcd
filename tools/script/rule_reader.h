// The rules as the interpreter reads them, with the places of everything in them: the
// trigger, room and object of each rule, the links of its condition chain and the actions
// it performs with their operands. A number is the digits after one stepped-over
// character; an action letter reads its operands that way, one after another; the actions
// start after the chain, or after the header for objects whose rules test no conditions.
// The checker reads every rule it meets through here, the solver and the world tests the
// whole list, so the three see the rules alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/script/rule_format.h"
#include "game/script/script_store.h"

namespace marvo {

// A number as it stands in the text: where its digits are and what they say.
struct ScriptNumber {
    std::size_t start = 0;    // buffer index of the first digit (or of where it was expected)
    std::size_t end = 0;      // buffer index of the first character after the digits
    std::uint32_t value = 0;  // saturated at 100000 so that too-big numbers stay too big
    std::uint16_t kept = 0;   // what the interpreter keeps of it: the low 16 bits
    bool present() const { return end > start; }
};

// The digits from `start` on; the last byte of the text is never read as one, as the
// interpreter's number reader stops there.
ScriptNumber number_at(const ScriptStore& s, std::size_t start);

struct RuleAction {
    std::size_t pos = 0;      // its letter
    std::uint8_t letter = 0;  // upper case
    int count = 0;            // how many operands it reads
    std::array<ScriptNumber, 3> operands{};
    std::uint16_t operand(int k) const { return operands[static_cast<std::size_t>(k)].kept; }
};

// The action whose letter (either case) stands at `pos`, each operand read from the
// character after the letter or after the previous operand's digits; nothing for a
// character that is no action.
std::optional<RuleAction> action_at(const ScriptStore& s, std::size_t pos);

// The actions performed from the character after `from` up to the first ';' (or the end):
// after each action the interpreter goes on with the character after its letter, so the
// digits and separators pass as characters of no action.
std::vector<RuleAction> read_actions(const ScriptStore& s, std::size_t from);

// One link of a condition chain: `&`, a letter, a number.
struct RuleCondition {
    std::size_t pos = 0;  // its '&'
    std::uint8_t letter = 0;
    ScriptNumber number;  // the state it tests
};

struct ScriptRule {
    std::uint8_t trigger = 0;
    std::size_t marker = 0;
    std::uint16_t room = 0;    // 0: any room
    std::uint16_t object = 1;  // entry rules are object 1's and write none
    ScriptNumber room_digits;
    ScriptNumber object_digits;             // after the one character that follows the room
    std::vector<RuleCondition> conditions;  // every link as written
    std::size_t header_end = 0;             // after the object's digits (the room's for entry rules)
    std::size_t links_end = 0;              // after the last link as written
    std::size_t chain_end = 0;              // where the chain ends when every condition holds: links_end,
                                            // or the first letter that is no condition
    std::vector<RuleAction> actions;        // as performed when the rule matches
    bool tests_conditions() const { return rule_tests_conditions(trigger, object); }
};

// The header and condition links of the rule whose trigger stands at `marker`; its actions
// are not read.
ScriptRule read_rule_header(const ScriptStore& s, std::size_t marker);

// Every rule the interpreter's search can stop at, in script order, with its actions: the
// search skips comments and goes on right after each rule's chain, as the interpreter's does.
std::vector<ScriptRule> read_rules(const ScriptStore& s);

}  // namespace marvo
