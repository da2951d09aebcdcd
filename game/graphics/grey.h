// The palette of a room picture as a mono VGA monitor shows it: every entry turned into a
// grey level by the game's own weighting of red, green and blue.
#pragma once

#include <cstdint>

#include "game/graphics/palette.h"

namespace marvo {

// Entries from here on (the interface colours) are not brightened.
constexpr unsigned kFirstUnbrightened = 234;

// The grey level of palette entry `index` with six-bit components r, g, b.
std::uint8_t grey_level(unsigned index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Turns every entry of the block into (level, level, level).
void grey_palette(PaletteBlock& palette);

}  // namespace marvo
