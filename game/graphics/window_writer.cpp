/*
 * Keeps the line counter and the transcript the same for every kind of writer, and leaves the
 * pixels to the paint overrides.
 */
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
    paint_line(next_line_y(), s, colour);
}

void WindowWriter::reveal_new()
{
    if (game_.transcript) game_.transcript->window_block_end();
    paint_reveal();
}

void WindowWriter::newline() { next_line_y(); }

int WindowWriter::next_line_y()
{
    TextState& t = game_.text;
    // Counter 11 gives row 185 and becomes 12; from then on it stays there, and each line scrolls
    // and reuses row 185.
    if (t.line_counter >= kFullWindow) {
        paint_scroll();
        return kLastLineY;
    }
    // The counter starts at 1 for the window's first line.
    return kFirstLineY + kLineSpacing * (t.line_counter++ - 1);
}

}  // namespace marvo
