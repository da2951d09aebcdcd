/*
 * Paints a picture computed only from coordinates and register numbers, so every run gives the
 * same one.
 */
#include "tests/desktop/demo_picture.h"

namespace marvo::demo {

void set_demo_palette(Vga& vga)
{
    for (int i = 0; i < 256; ++i) {
        auto r = static_cast<std::uint8_t>((i & 7) * 9);
        auto g = static_cast<std::uint8_t>(((i >> 3) & 7) * 9);
        auto b = static_cast<std::uint8_t>((i >> 6) * 21);
        vga.set_register(static_cast<std::uint8_t>(i), r, g, b);
    }
}

void draw_demo_picture(Vga& vga)
{
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // At x = 45 a bar has colour 2 * 16 + 7 = 39. At y = 100, x = 1 gives 103 and x = 2
            // gives 500 & 255 = 244, so neighbours differ.
            int c = y < 100 ? (x / 20) * 16 + 7 : ((x ^ y) & 1) ? (x * 3 + y) & 255 : (y * 5) & 255;
            vga.pixel(x, y) = static_cast<std::uint8_t>(c);
        }
    }
}

void toggle_marker(Vga& vga)
{
    // Inverting all eight bits turns 39 into 216, and a second call restores the picture.
    for (int y = 80; y < 120; ++y)
        for (int x = 140; x < 180; ++x) vga.pixel(x, y) = static_cast<std::uint8_t>(~vga.pixel(x, y));
}

}  // namespace marvo::demo
