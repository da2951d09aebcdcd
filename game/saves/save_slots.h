// The five save slots as the game keeps them while it runs: the names of the last slot
// list shown.
#pragma once

#include <array>
#include <string>

namespace marvo {

inline constexpr unsigned kSlotCount = 5;
inline constexpr unsigned kSlotNameLength = 22;

struct SaveSlots {
    // Entries 1..5: Kamenický bytes, at most 22 characters; entry 0 is not used.
    std::array<std::string, kSlotCount + 1> name{};
};

}  // namespace marvo
