/*
 * Measures and draws strings from one font table, where a glyph's record is its width byte
 * followed by one byte per pixel column. Both advance by that width byte, so the measured width
 * matches the distance drawn.
 */
#include "game/graphics/text.h"

#include "game/data/fonts.h"
#include "game/graphics/graphics_parts.h"

namespace marvo {

std::uint16_t text_width(std::string_view s)
{
    const auto font = assets::message_font();
    std::uint16_t w = 0;
    for (char c : s)
        w = static_cast<std::uint16_t>(w + font[assets::kMessageGlyphBytes * static_cast<std::uint8_t>(c)]);
    return w;
}

void draw_text(GraphicsParts& game, int x, int y, std::string_view s, std::uint8_t colour)
{
    draw_text(game, x, y, s, colour, kScreenWidth - 1);
}

void draw_text(GraphicsParts& game, int x, int y, std::string_view s, std::uint8_t colour, int right)
{
    const auto font = assets::message_font();
    Vga& vga = game.pc.vga;
    for (char c : s) {
        // Without the cast, bytes from 80h up would give a negative index where char is signed.
        const std::size_t glyph = assets::kMessageGlyphBytes * static_cast<std::uint8_t>(c);
        const int w = font[glyph];
        for (int j = 1; j <= w && j < static_cast<int>(assets::kMessageGlyphBytes); ++j) {
            const std::uint8_t column = font[glyph + static_cast<std::size_t>(j)];
            const int px = x + j;
            if (column == 0 || px < 0 || px >= kScreenWidth || px > right) continue;
            // Bit 0 is the column's top pixel: 05h at y = 85 sets rows 85 and 87.
            for (int k = 0; k < 8; ++k) {
                const int py = y + k;
                if ((column >> k & 1) && py >= 0 && py < kScreenHeight) vga.pixel(px, py) = colour;
            }
        }
        x += w;
    }
}

}  // namespace marvo
