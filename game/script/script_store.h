// The script text store. (Filled in by the script engine.)
#pragma once

#include <cstdint>
#include <vector>

namespace marvo {

struct ScriptStore {
    std::vector<std::uint8_t> buffer;  // bytes 0-1: big-endian length L; 2..L: the text
    std::uint16_t length = 0;
    std::uint16_t cursor = 0;
};

}  // namespace marvo
