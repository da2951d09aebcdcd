// Colour registers and screen operations of the game: one register, a whole palette, an inverted box.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace marvo {

class Pc;

constexpr std::size_t kPaletteBytes = 768;
using PaletteBlock = std::array<std::uint8_t, kPaletteBytes>;

// All black: the palette at start-up and around the main menu.
inline constexpr PaletteBlock kStartPalette{};

// One colour register, through the DAC ports 3C8h and 3C9h.
void set_palette_entry(Pc& pc, std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// All 256 registers from a 768-byte block (red, green, blue for 0..255), as INT 10h AX=1012h does.
void load_palette(Pc& pc, std::span<const std::uint8_t, kPaletteBytes> block);
// Exclusive-or of every byte of columns x..x+w and rows y..y+h with 245; both ends included.
void xor_box(Pc& pc, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h);

}  // namespace marvo
