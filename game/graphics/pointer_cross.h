// The game's own pointer as it stands on the screen: a 13 x 13 cross XOR-drawn in a colour
// that changes on every update, so it shows over any picture and needs no saved background.
// Everything that draws on the screen or copies a screen area hides it first and shows it
// afterwards; following the mouse is the input's work (game/input/pointer.h).
#pragma once

#include <cstdint>

namespace marvo {

struct Game;

// Draws (or, drawn again in the same colour, erases) the cross centred at (x, y) in the
// mouse state's colour; leaves the write mode at copy and the drawing colour as it was.
void pointer_draw_cross(Game& g, std::uint16_t x, std::uint16_t y);

// Draws the cross if it is hidden; erases it if it is shown. Without a mouse they do nothing.
void pointer_show(Game& g);
void pointer_hide(Game& g);

}  // namespace marvo
