// The shape of a rule: its triggers, its condition letters, which objects' rules test no
// conditions, which letters are actions and how many numbers each reads. The rule
// interpreter, the script checker, the solver and the tests all ask here, so a new letter
// is added in one place.
#pragma once

#include <cstdint>

namespace marvo {

// Triggers: a use of an object, an examination, a putting down, an entry into a room.
constexpr char kUseTrigger = '#';
constexpr char kExamineTrigger = '~';
constexpr char kPutDownTrigger = '_';
constexpr char kEntryTrigger = '%';

constexpr bool is_trigger(std::uint8_t c)
{
    return c == kUseTrigger || c == kExamineTrigger || c == kPutDownTrigger || c == kEntryTrigger;
}

// Conditions after `&`: M the entry is carried, N it is not, E it is in play, W it is out of
// play. Any other letter is never true.
constexpr bool is_condition_letter(std::uint8_t c) { return c == 'M' || c == 'N' || c == 'E' || c == 'W'; }

// Objects 91..98 never test their conditions: a chain after their rule's header is read as
// actions. Entry rules (object 1) always test theirs.
constexpr std::uint16_t kFirstUntestedObject = 91;
constexpr std::uint16_t kLastUntestedObject = 98;
constexpr bool object_tests_conditions(std::uint16_t n) { return n < kFirstUntestedObject || n > kLastUntestedObject; }
constexpr bool rule_tests_conditions(std::uint8_t trigger, std::uint16_t object)
{
    return trigger == kEntryTrigger || object_tests_conditions(object);
}

// Action letters are read in either case: the upper-case letter of `c`.
constexpr std::uint8_t action_letter(std::uint8_t c)
{
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

// The number of operands of an action letter (either case); -1 for a letter that is no action.
constexpr int action_operand_count(std::uint8_t c)
{
    switch (action_letter(c)) {
    case 'T':
    case 'E':
    case 'I':
    case 'J':
    case 'Z': return 1;
    case 'D':
    case 'G': return 2;
    case 'O': return 3;
    case 'C':
    case 'R':
    case 'K':
    case 'S': return 0;
    default: return -1;
    }
}

}  // namespace marvo
