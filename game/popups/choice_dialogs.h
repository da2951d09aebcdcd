// The two modal choice dialogs: what to do when a game has ended, and whether to quit.
// Each is a built-in picture with its buttons drawn in; a chosen button is shown by
// inverting its rectangle. Neither has a cancel key.
#pragma once

#include <cstdint>

namespace marvo {

struct Game;
class Pc;

// Sets exactly one of load request, restart flag and end flag, and the end-dialog flag.
void end_game_dialog(Game& game);
// Sets the end flag when the player confirms; otherwise changes nothing.
void quit_dialog(Game& game);

// Every pixel of x1..x2 by y1..y2 (both ends included) exclusive-or'ed with `colour`,
// straight into the frame buffer; twice restores the screen. The caller hides the pointer.
void xor_rect(Pc& pc, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t colour);

// The colour a chosen button is inverted with.
inline constexpr std::uint8_t kButtonXor = 175;

}  // namespace marvo
