/*
 * Checks, on a headless machine, the six-bit values in the colour registers and the box that
 * inverts part of the screen by XOR with 245, which restores the picture when drawn a second time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/graphics/palette.h"
#include "platform/headless/headless_pc.h"

using namespace marvo;

TEST(Palette, SetPaletteEntryKeepsTheLowSixBits)
{
    HeadlessPc pc;
    // Of 64, 65 and 127 the low six bits are 0, 1 and 63.
    set_palette_entry(pc, 17, 64, 65, 127);
    EXPECT_EQ(pc.vga.colour(17), (Rgb6{0, 1, 63}));
    set_palette_entry(pc, 18, 0, 0, 0);
    set_palette_entry(pc, 19, 64, 64, 64);
    EXPECT_EQ(pc.vga.colour(19), pc.vga.colour(18)) << "64 shows as 0";
    set_palette_entry(pc, 255, 48, 24, 0);
    EXPECT_EQ(pc.vga.colour(255), (Rgb6{48, 24, 0}));
    EXPECT_EQ(pc.vga.colour(0), (Rgb6{})) << "the DAC index does not spill into entry 0";
}

TEST(Palette, LoadPaletteSetsAllRegistersAndTheStartPaletteIsBlack)
{
    HeadlessPc pc;
    PaletteBlock block{};
    // The bytes at multiples of 3, the red ones, get bit 6 as well, so red must come back masked
    // with 63 while green and blue come back unchanged.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i % 64 + (i % 3 == 0 ? 64 : 0));
    load_palette(pc, block);
    for (int i = 0; i < 256; ++i) {
        Rgb6 c = pc.vga.colour(static_cast<std::uint8_t>(i));
        EXPECT_EQ(c.r, block[3 * i] & 63);
        EXPECT_EQ(c.g, block[3 * i + 1]);
        EXPECT_EQ(c.b, block[3 * i + 2]);
    }
    load_palette(pc, kStartPalette);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(pc.vga.colour(static_cast<std::uint8_t>(i)), (Rgb6{}));
}

TEST(Palette, XorBoxInvertsBothEndsIncluded)
{
    struct Case {
        std::uint16_t x, y, w, h;
        int pixels;
    };
    // w and h are the distances to the far corner, not sizes: 72 and 10 invert 73 * 11 = 803
    // pixels, and 0 and 0 a single one.
    for (const Case& c : {Case{5, 6, 0, 0, 1}, Case{100, 40, 72, 10, 73 * 11}, Case{0, 0, 319, 199, 64000}}) {
        HeadlessPc pc;
        xor_box(pc, c.x, c.y, c.w, c.h);
        int n = 0;
        for (auto p : pc.vga.frame) n += p == 245;
        EXPECT_EQ(n, c.pixels);
        EXPECT_EQ(pc.vga.pixel(c.x, c.y), 245);
        EXPECT_EQ(pc.vga.pixel(c.x + c.w, c.y + c.h), 245);
        xor_box(pc, c.x, c.y, c.w, c.h);
        for (auto p : pc.vga.frame) ASSERT_EQ(p, 0) << "twice restores";
    }
}

TEST(Palette, XorBoxPastTheScreenTouchesOnlyTheFrameBuffer)
{
    HeadlessPc pc;
    xor_box(pc, 310, 195, 100, 100);  // wraps round the video window as the old card did
    // Each pixel's address wraps at 64 KB; the bytes past 64,000 are not on the screen.
    std::vector<std::uint8_t> want(pc.vga.frame.size(), 0);
    for (unsigned y = 195; y <= 295; ++y)
        for (unsigned x = 310; x <= 410; ++x) {
            // An x past 319 runs on into the next row: (320, 195) gives 62720, the address of (0,
            // 196). (310, 204) gives 65590, which wraps to 54.
            const unsigned at = (320 * y + x) & 0xFFFF;
            if (at < want.size()) want[at] ^= 245;
        }
    EXPECT_TRUE(std::equal(want.begin(), want.end(), pc.vga.frame.begin()));
    EXPECT_EQ(pc.vga.pixel(319, 199), 245) << "the corner on the screen";
    EXPECT_EQ(pc.vga.pixel(54, 0), 245) << "(310, 204) wraps round to the first row";
}
