// The message window: rows 80..199 below the room picture, eleven lines of text from row
// 85, one every 10 rows, scrolling by a line when full. A block of text is drawn in index
// 254 while that index is black and revealed at once when the block is complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/vga.h"

namespace marvo {

struct GraphicsParts;

constexpr std::uint8_t kNewTextColour = 254;    // (and 255) text being printed, hidden
constexpr std::uint8_t kShownTextColour = 252;  // (and 253) text already shown
constexpr int kTextX = 8;                       // the first glyph column lands on x = 9
constexpr int kMessageWindowTop = 80;
constexpr int kFirstLineY = 85;
constexpr int kLastLineY = 185;
constexpr int kLineSpacing = 10;
constexpr std::uint8_t kFullWindow = 12;  // the line counter of a full window

// The colour of message text for the monitor in SETUP.CFG: amber on a colour monitor,
// grey on a mono one (only 2 means mono).
Rgb6 text_colour(const GraphicsParts& game);

// The player's window on the screen, each one step of a ScreenWriter (window_writer.h):
// clear, hide_new, reveal_new and newline; the writer also counts the lines and tells the
// transcript.
void clear_message_window(GraphicsParts& game);
void hide_new_text(GraphicsParts& game);
void reveal_new_text(GraphicsParts& game);
void message_newline(GraphicsParts& game);
// Moves the pixels only: the lines up by one line's spacing, the last line's place cleared.
void scroll_message_window(GraphicsParts& game);
// Draws one line at the next line position, scrolling first when the window is full.
void place_line(GraphicsParts& game, std::string_view s, std::uint8_t colour);

}  // namespace marvo
