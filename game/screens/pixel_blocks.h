// The three block operations of the menu and intro screens, straight on the frame buffer.
// Each takes x, y, width and height in pixels and an image block (a width word and a
// height word, then the pixels row by row); the header words are skipped, the size comes
// from the arguments. Pixel (x, y) is byte 320*y + x. Pixels beyond the block's bytes or
// the screen's 64,000 are left alone.
#pragma once

#include <cstdint>
#include <span>

#include "game/graphics/palette.h"

namespace marvo {

class Pc;

// Block to screen; zero pixels leave the screen as it is.
void put_block_transparent(Pc& pc, int x, int y, int width, int height, std::span<const std::uint8_t> block);
// Block to screen, zeros included.
void put_block_opaque(Pc& pc, int x, int y, int width, int height, std::span<const std::uint8_t> block);
// Screen to block.
void get_block(Pc& pc, int x, int y, int width, int height, std::span<std::uint8_t> block);

// The mono monitor's grey for these screens: each entry becomes the integer mean of its
// red, green and blue in all three. A grey palette stays as it is.
void turn_palette_grey(PaletteBlock& palette);

}  // namespace marvo
