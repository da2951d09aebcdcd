/*
 * Writes PNG files into the temporary folder and reads them back, once as the RGB screen seen
 * through the colour registers and once as an indexed picture with its palette. Files of the wrong
 * kind must be refused with a reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/screenshot.h"

using namespace marvo;

TEST(Screenshot, TheScreenThroughTheColourRegisters)
{
    Vga vga;
    vga.set_register(7, 63, 32, 1);
    vga.pixel(319, 199) = 7;
    auto p = std::filesystem::temp_directory_path() / "marvo-screenshot-test.png";
    ASSERT_TRUE(write_screen_png(vga, p));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(read_png_rgb(p, w, h, rgb));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    // The last pixel starts at byte (199 * 320 + 319) * 3 = 191997, so swapped rows and columns
    // would show.
    std::size_t last = (199 * 320 + 319) * 3;
    EXPECT_EQ(rgb[last], 255);      // 63 is full brightness
    EXPECT_EQ(rgb[last + 1], 130);  // 32 -> 128 + 2
    // The same rule as above, v * 4 + v / 16: 1 gives 4 + 0.
    EXPECT_EQ(rgb[last + 2], 4);
    EXPECT_EQ(rgb[0], 0);
    std::filesystem::remove(p);
}

TEST(Screenshot, IndexedPicturesRoundTripAndBadFilesAreRefused)
{
    IndexedImage img;
    img.width = 3;
    img.height = 2;
    img.pixels = {0, 1, 2, 2, 1, 0};
    img.palette = {{0, 0, 0}, {255, 0, 0}, {1, 2, 3}};
    auto p = std::filesystem::temp_directory_path() / "marvo-indexed-test.png";
    ASSERT_TRUE(write_png_indexed(p, img));
    IndexedImage back;
    std::string err;
    ASSERT_TRUE(read_png_indexed(p, back, &err)) << err;
    EXPECT_EQ(back.pixels, img.pixels);
    EXPECT_EQ(back.palette, img.palette);

    Vga vga;
    ASSERT_TRUE(write_screen_png(vga, p));
    EXPECT_FALSE(read_png_indexed(p, back, &err)) << "an RGB picture is not indexed";
    EXPECT_FALSE(err.empty());

    auto junk = std::filesystem::temp_directory_path() / "marvo-junk.png";
    {
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the read.
        std::ofstream(junk) << "\x89PNG\r\n\x1a\n garbage";
    }
    EXPECT_FALSE(read_png_indexed(junk, back, &err));
    std::filesystem::remove(p);
    std::filesystem::remove(junk);
}
