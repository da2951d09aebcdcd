// The two modal choice dialogs: what to do when a game has ended, and whether to quit.
// Each is a built-in picture with its buttons drawn in; a chosen button is shown by
// inverting its rectangle. Neither has a cancel key.
#pragma once

#include <cstdint>

namespace marvo {

struct InputParts;
class Pc;

// The end-of-game dialog's three buttons.
enum class EndChoice : std::uint8_t { load, new_game, end };
EndChoice end_game_dialog(InputParts& game);
// True when the player confirms the end.
bool quit_dialog(InputParts& game);

// Every pixel of x1..x2 by y1..y2 (both ends included) exclusive-or'ed with `colour`,
// straight into the frame buffer; twice restores the screen. The caller hides the pointer.
void xor_rect(Pc& pc, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::uint8_t colour);

// The colour a chosen button is inverted with.
inline constexpr std::uint8_t kButtonXor = 175;

}  // namespace marvo
