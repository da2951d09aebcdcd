// The widths of the message font's glyphs, which bind the layout of every text the game
// prints: the message window wraps and justifies by them, and the script checker measures
// the script's words with them. The font built from its text art must agree with this table.
#pragma once

#include <array>
#include <cstdint>

namespace marvo {

inline constexpr std::array<std::uint8_t, 256> kMessageFontWidths = [] {
    std::array<std::uint8_t, 256> w{};
    for (auto& x : w) x = 8;  // 00h..1Fh and C0h..FFh are blank glyphs 8 wide
    constexpr std::uint8_t kTable[10][16] = {
        {5, 2, 4, 7, 8, 4, 7, 3, 3, 3, 6, 6, 3, 6, 2, 5},  // 20h
        {6, 4, 5, 5, 6, 5, 5, 5, 5, 5, 2, 3, 4, 5, 4, 6},  // 30h
        {6, 8, 6, 6, 6, 6, 6, 6, 7, 4, 6, 7, 6, 8, 8, 6},  // 40h
        {6, 6, 7, 6, 6, 7, 7, 7, 8, 8, 6, 3, 4, 3, 4, 6},  // 50h
        {3, 6, 6, 5, 6, 5, 5, 5, 7, 4, 4, 6, 4, 8, 7, 5},  // 60h
        {6, 6, 6, 5, 4, 6, 6, 6, 6, 7, 6, 5, 2, 5, 5, 7},  // 70h
        {6, 6, 5, 6, 6, 6, 6, 5, 5, 5, 6, 4, 5, 4, 6, 6},  // 80h
        {5, 6, 6, 5, 5, 5, 6, 6, 7, 6, 6, 6, 6, 6, 7, 5},  // 90h
        {6, 4, 5, 6, 7, 8, 6, 6, 5, 6, 6, 5, 7, 5, 6, 6},  // A0h
        {6, 6, 9, 9, 9, 9, 9, 2, 6, 6, 7, 7, 1, 2, 3, 5},  // B0h
    };
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 16; ++col) w[0x20 + 16 * row + col] = kTable[row][col];
    return w;
}();

}  // namespace marvo
