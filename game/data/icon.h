// The game's icon as its window shows it, drawn from game/data/icon/marvolex.svg.
#pragma once

#include <cstdint>
#include <span>

namespace marvo::assets {

struct WindowIcon {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgba;  // row by row, 4 bytes a pixel
};

WindowIcon window_icon();

}  // namespace marvo::assets
