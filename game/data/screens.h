// The pictures and the font of the main menu and the intro, drawn at build time by the
// generator in tools/gen/screens/ from the font art in game/data/fonts/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace marvo::assets {

constexpr std::size_t kScreenBytes = 64000;
constexpr std::size_t kScreenPaletteBytes = 768;
constexpr std::size_t kMenuBlockBytes = kScreenBytes + kScreenPaletteBytes;
constexpr std::size_t kIntroFontBytes = 256 * 64;

// The menu picture, 320 x 200 pixels row by row, then its 768-byte palette. The arrow
// (menu_arrow_image in pictures.h) is shaded in the palette's entries 104-111.
std::span<const std::uint8_t, kMenuBlockBytes> menu_block();
// The intro's dark speckled background and its palette (entries 245-253 are the glow
// that the typing sets).
std::span<const std::uint8_t, kScreenBytes> story_picture();
std::span<const std::uint8_t, kScreenPaletteBytes> story_palette();
// The intro font: glyph c at byte 64c, column by column (byte 8*col + row), ink nonzero.
std::span<const std::uint8_t, kIntroFontBytes> intro_font();

}  // namespace marvo::assets
