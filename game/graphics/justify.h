// Justification of a message line: one-pixel blanks (BCh) are put before its spaces, the
// gaps widening a pixel at a time from the left, until the line counts 305 pixels.
#pragma once

#include <cstdint>
#include <string>

namespace marvo {

struct GraphicsParts;

constexpr std::uint16_t kJustifiedWidth = 305;
constexpr char kPadding = '\xBC';

// Pads `line`, counted `width` pixels wide, and adds the padding to `width`. Everything up
// to a bullet (B7h, BAh or BBh) and the space after it keeps its spacing; a trailing space
// is dropped without reducing the width.
void justify_line(std::string& line, std::uint16_t& width);
// The same on the message window's line and line width.
void justify_line(GraphicsParts& game);

}  // namespace marvo
