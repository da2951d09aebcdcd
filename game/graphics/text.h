// The message font: the width of a string and the drawing of a string. The message
// window, the message boxes, the object picker and the slot dialogs all draw with it.
#pragma once

#include <cstdint>
#include <string_view>

namespace marvo {

struct GraphicsParts;

// Byte BAh is drawn as a right-pointing arrow, B7h as a blank two pixels wide.
inline constexpr char kArrow = '\xBA';
inline constexpr char kNarrowBlank = '\xB7';

// The sum of the glyph widths of `s` (Kamenický bytes).
std::uint16_t text_width(std::string_view s);

// Draws `s` with its first glyph's first column at x + 1 and its top row at y, in palette
// index `colour`, straight into the frame buffer. Set bits of a glyph replace the pixel,
// clear bits leave it; the caller hides the mouse pointer first. Pixels that would fall
// off the screen are skipped.
void draw_text(GraphicsParts& game, int x, int y, std::string_view s, std::uint8_t colour);
// The same, leaving every pixel right of `right` as it is (a list row stops at its frame).
void draw_text(GraphicsParts& game, int x, int y, std::string_view s, std::uint8_t colour, int right);

}  // namespace marvo
