// The fonts the game program carries, built from the text art in game/data/fonts/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace marvo::assets {

// The message font: 256 glyphs of 11 bytes, glyph c at byte 11*c. Byte 0 is the width
// (also the advance), bytes 1..10 the pixel columns from the left, bit 0 the top row.
constexpr std::size_t kMessageGlyphBytes = 11;
constexpr std::size_t kMessageFontBytes = 256 * kMessageGlyphBytes;
std::span<const std::uint8_t, kMessageFontBytes> message_font();

}  // namespace marvo::assets
