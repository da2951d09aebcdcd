// The picture the desktop demo shows, so a test can tell what the window must hold.
#pragma once

#include "platform/vga.h"

namespace marvo::demo {

// 256 distinct colours: red from bits 0-2, green from bits 3-5, blue from bits 6-7.
void set_demo_palette(Vga& vga);
// Sixteen colour bars above a fine pattern of single-pixel detail.
void draw_demo_picture(Vga& vga);
// The 'x' key: the box in the middle of the screen turns to its complementary colours.
void toggle_marker(Vga& vga);

}  // namespace marvo::demo
