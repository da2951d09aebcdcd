// The part of the screen that changed between two frames, so that a page shows only that.
#pragma once

#include <array>
#include <cstdint>

#include "platform/vga.h"

namespace marvo::web {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The smallest rectangle holding every pixel that differs; empty (w = h = 0) when none does.
ScreenRect changed_rect(const std::array<std::uint8_t, kFrameBytes>& before,
                        const std::array<std::uint8_t, kFrameBytes>& after);

}  // namespace marvo::web
