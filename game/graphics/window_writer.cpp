#include "game/graphics/window_writer.h"

#include "game/graphics/graphics_parts.h"

namespace marvo {

void WindowWriter::clear()
{
    paint_clear();
    game_.text.line_counter = 1;
}

void WindowWriter::hide_new() { paint_hide(); }

void WindowWriter::place_line(std::string_view s, std::uint8_t colour)
{
    if (game_.transcript) game_.transcript->window_line(s);
    TextState& t = game_.text;
    if (t.line_counter < kFullWindow) {
        // The counter starts at 1 for the window's first line.
        paint_line(kFirstLineY + kLineSpacing * (t.line_counter - 1), s, colour);
        ++t.line_counter;
    } else {
        paint_scroll();
        paint_line(kLastLineY, s, colour);
    }
}

void WindowWriter::reveal_new()
{
    if (game_.transcript) game_.transcript->window_block_end();
    paint_reveal();
}

void WindowWriter::newline()
{
    if (game_.text.line_counter < kFullWindow)
        ++game_.text.line_counter;
    else
        paint_scroll();
}

}  // namespace marvo
