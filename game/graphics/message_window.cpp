#include "game/graphics/message_window.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "game/graphics/graphics_parts.h"
#include "game/graphics/palette.h"
#include "game/graphics/text.h"
#include "game/graphics/window_writer.h"

namespace marvo {

namespace {

constexpr int kRevealTop = 30;  // reveal_new_text recolours from here down
constexpr int kScrollBottom = 194;

void set_entry(GraphicsParts& game, std::uint8_t index, Rgb6 c) { set_palette_entry(game.pc, index, c.r, c.g, c.b); }

}  // namespace

Rgb6 text_colour(const GraphicsParts& game)
{
    if (is_mono(game.config)) return {24, 24, 24};
    return {48, 24, 0};
}

void scroll_message_window(GraphicsParts& game)
{
    // The lines move up by one line's spacing, and the last line's place is cleared.
    const std::span<std::uint8_t> window = game.pc.vga.frame.rows(kFirstLineY, kScreenHeight - 1);
    const std::size_t row = kScreenWidth;
    std::memmove(window.data(), window.data() + kLineSpacing * row,
                 static_cast<std::size_t>(kScrollBottom - (kFirstLineY + kLineSpacing) + 1) * row);
    std::fill(window.begin() + (kLastLineY - kFirstLineY) * kScreenWidth, window.end(), std::uint8_t{0});
}

void ScreenWriter::paint_clear()
{
    GraphicsParts& g = game();
    g.bgi.setcolor(0);
    set_entry(g, 252, {});
    set_entry(g, 253, {});
    g.bgi.setfillstyle(bgi::SOLID_FILL, 0);
    g.bgi.bar(0, kMessageWindowTop, kScreenWidth - 1, kScreenHeight - 1);
    const Rgb6 c = text_colour(g);
    set_entry(g, 252, c);
    set_entry(g, 253, c);
}

void ScreenWriter::paint_hide()
{
    set_entry(game(), 254, {});
    set_entry(game(), 255, {});
}

void ScreenWriter::paint_line(int y, std::string_view s, std::uint8_t colour)
{
    draw_text(game(), kTextX, y, s, colour);
}

void ScreenWriter::paint_scroll() { scroll_message_window(game()); }

void ScreenWriter::paint_reveal()
{
    GraphicsParts& g = game();
    set_entry(g, 254, text_colour(g));
    const std::span<std::uint8_t> text = g.pc.vga.frame.rows(kRevealTop, kScreenHeight - 1);
    // 254 becomes 252 and 255 becomes 253: the low bit stays, bit 1 goes. Eight pixels at a
    // time: 254 and 255 are the only values whose top seven bits are all set, so in `keep`
    // their bytes are zero, and `hit` gets 80h in exactly those bytes (no carry crosses a
    // byte); 80h >> 6 is the 2 taken off. No branch and no comparison per pixel.
    constexpr std::uint64_t kTop7 = 0xFEFEFEFEFEFEFEFEull;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    static_assert((kScreenWidth * kRevealTop) % 8 == 0 && kFrameBytes % 8 == 0);
    for (std::size_t i = 0; i < text.size(); i += 8) {
        std::uint64_t x = 0;
        std::memcpy(&x, &text[i], 8);
        const std::uint64_t keep = ~x & kTop7;
        const std::uint64_t hit = ~(((keep & kLow7) + kLow7) | keep | kLow7);
        x -= hit >> 6;
        std::memcpy(&text[i], &x, 8);
    }
}

void clear_message_window(GraphicsParts& game) { ScreenWriter(game).clear(); }

void hide_new_text(GraphicsParts& game) { ScreenWriter(game).hide_new(); }

void reveal_new_text(GraphicsParts& game) { ScreenWriter(game).reveal_new(); }

void message_newline(GraphicsParts& game) { ScreenWriter(game).newline(); }

void place_line(GraphicsParts& game, std::string_view s, std::uint8_t colour)
{
    ScreenWriter(game).place_line(s, colour);
}

}  // namespace marvo
