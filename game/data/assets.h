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

// The colour the build gives a room palette's entry that neither the picture nor the
// interface uses (six-bit components). The pointer's cross is drawn in XOR with a colour
// that grows every frame, so over black it shows every entry in turn: these must all stand
// out against black, and against the interface's colours every other one at least.
struct Rgb6Colour {
    std::uint8_t r, g, b;
};
Rgb6Colour unused_entry_colour(std::uint8_t index);

}  // namespace marvo::assets
