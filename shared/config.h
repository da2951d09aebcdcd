// SETUP.CFG: two bytes, the monitor type and the control method.
#pragma once

#include <cstdint>

namespace marvo {

struct SetupConfig {
    std::uint8_t monitor = 0;  // 1 colour VGA, 2 mono VGA
    std::uint8_t control = 0;  // 1 keyboard, 2 mouse
};

}  // namespace marvo
