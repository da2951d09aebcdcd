#include "game/graphics/palette.h"

#include "platform/pc.h"

namespace marvo {

void set_palette_entry(Pc& pc, std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    pc.vga.out_3c8(index);
    pc.vga.out_3c9(red);
    pc.vga.out_3c9(green);
    pc.vga.out_3c9(blue);
}

void load_palette(Pc& pc, std::span<const std::uint8_t, kPaletteBytes> block)
{
    for (int i = 0; i < 256; ++i)
        pc.vga.set_register(static_cast<std::uint8_t>(i), block[3 * i], block[3 * i + 1], block[3 * i + 2]);
}

void xor_box(Pc& pc, std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h)
{
    // Straight into the 64 KB video window: offsets wrap at 65536 as the segment does;
    // what falls past the visible 64,000 bytes changes nothing that is shown.
    for (std::uint32_t row = y; row <= static_cast<std::uint32_t>(y) + h; ++row)
        for (std::uint32_t col = x; col <= static_cast<std::uint32_t>(x) + w; ++col) {
            std::uint16_t off = static_cast<std::uint16_t>(320u * row + col);
            if (off < kFrameBytes) pc.vga.frame[off] ^= 0xF5;
        }
}

}  // namespace marvo
