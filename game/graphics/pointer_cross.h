// The game's own pointer as it stands on the screen: a 13 x 13 cross XOR-drawn in a colour
// that changes on every update, so it shows over any picture and needs no saved background.
// Everything that draws on the screen or copies a screen area hides it first and shows it
// afterwards; following the mouse is the input's work (game/input/pointer.h).
#pragma once

#include <cstdint>

namespace marvo {

struct GraphicsParts;

// The cross as it stands: whether the game has a pointer at all, whether the cross is drawn,
// where and in which colour.
struct PointerState {
    bool present = false;                    // a driver answered and SETUP.CFG did not choose the keyboard
    bool visible = false;                    // the cross is on the screen now
    std::uint8_t colour = 0;                 // XOR colour of the cross; grows by one on every update
    std::uint16_t drawn_x = 0, drawn_y = 0;  // centre of the cross on the screen
};

// Draws (or, drawn again in the same colour, erases) the cross centred at (x, y) in the
// pointer's colour; leaves the write mode at copy and the drawing colour as it was.
void pointer_draw_cross(GraphicsParts& g, std::uint16_t x, std::uint16_t y);

// Draws the cross if it is hidden; erases it if it is shown. Without a mouse they do nothing.
void pointer_show(GraphicsParts& g);
void pointer_hide(GraphicsParts& g);

}  // namespace marvo
