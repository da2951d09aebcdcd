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

// The system font: 256 glyphs of 8 x 8, glyph c at byte 8*c, a byte a row from the top, the
// most significant bit the leftmost pixel. Codes 128..255 are the Kamenický code page.
constexpr std::size_t kSystemGlyphBytes = 8;
constexpr std::size_t kSystemFontBytes = 256 * kSystemGlyphBytes;
std::span<const std::uint8_t, kSystemFontBytes> system_font();

}  // namespace marvo::assets
