// The mouse driver calls, the game's own pointer (an XOR cross whose colour changes on
// every update) and the rectangle tests every screen uses. Without a mouse (none
// installed, or the keyboard chosen in SETUP.CFG) every call returns at once and every
// test answers false.
#pragma once

#include <cstdint>

#include "game/graphics/pointer_cross.h"

namespace marvo {

struct InputParts;

// INT 33h function 0: present := the driver answered the reset.
void mouse_detect(InputParts& g);
// INT 33h function 3 into x, y, buttons (x halved from the driver's 640-wide range).
// Without a mouse the outputs keep their values.
void mouse_read(InputParts& g, std::uint16_t& x, std::uint16_t& y, std::uint16_t& buttons);
// INT 33h functions 4, 7, 8; x given in screen pixels.
void mouse_set_position(InputParts& g, std::uint16_t x, std::uint16_t y);
void mouse_set_x_range(InputParts& g, std::uint16_t min, std::uint16_t max);
void mouse_set_y_range(InputParts& g, std::uint16_t min, std::uint16_t max);

// At the start of each game: limits the driver so the whole cross stays on screen,
// puts the pointer in the middle and draws it.
void pointer_start(InputParts& g);
// Once per pass of every input loop: follows the mouse and advances the colour.
void pointer_update(InputParts& g);
// pointer_show and pointer_hide come with the cross, below the input.

// Reads the mouse: true when it lies in the w x h pixels at (x, y) with the left button
// alone down.
bool mouse_click_in(InputParts& g, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h);
// Reads the mouse: true when it lies in the w x h pixels at (x, y), whatever the buttons.
bool mouse_over(InputParts& g, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h);
// The input sample without reading the mouse: x..x+w and y..y+h, both ends included.
bool sample_in(const InputParts& g, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h);

}  // namespace marvo
