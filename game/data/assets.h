// The data the game program carries, built from the sources in game/data/.
#pragma once

#include <cstdint>
#include <span>

namespace marvo::assets {

// Rgb of the interface colour indices, as written into every room picture's palette.
struct InterfaceColour {
    std::uint8_t index, r, g, b;  // six-bit components
};
std::span<const InterfaceColour> interface_colours();

}  // namespace marvo::assets
