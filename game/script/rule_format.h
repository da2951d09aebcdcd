// The shape of a rule's action list: which letters are actions and how many numbers each
// reads. The rule interpreter, the script checker and the tests all ask here, so a new
// action letter is added in one place.
#pragma once

#include <cstdint>

namespace marvo {

// The number of operands of an action letter (either case); -1 for a letter that is no action.
constexpr int action_operand_count(std::uint8_t c)
{
    if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
    switch (c) {
    case 'T': case 'E': case 'I': case 'J': case 'Z': return 1;
    case 'D': case 'G': return 2;
    case 'O': return 3;
    case 'C': case 'R': case 'K': case 'S': return 0;
    default: return -1;
    }
}

}  // namespace marvo
