// The message box: one short notice in a framed box over the screen, until the player
// reacts; the screen beneath is restored exactly.
#pragma once

#include <cstdint>
#include <string_view>

namespace marvo {

struct InputParts;

// The notice (Kamenický bytes) in `colour` in a box whose outer frame has its top left
// corner at (x, y), 14 rows high and as wide as the text plus 12; a black margin of two
// pixels round it. The box needs x >= 2, y >= 2 and its margin inside the screen.
// In keyboard mode it closes on any key but Enter and Space; with the mouse on any key,
// or on a click after the pointer left the icon framed when it opened. It leaves the
// keyboard buffer empty and, with the mouse, no icon selected.
void message_box(InputParts& g, std::uint16_t x, std::uint16_t y, std::string_view text, std::uint8_t colour);

// The colours of the notices: ordinary ones, and the damaged-saved-game one.
constexpr std::uint8_t kNoticeColour = 241;
constexpr std::uint8_t kDamagedNoticeColour = 12;

}  // namespace marvo
