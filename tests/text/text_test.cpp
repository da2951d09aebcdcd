// text_width and draw_text of the message font.
#include <gtest/gtest.h>

#include "game/data/fonts.h"
#include "game/graphics/text.h"
#include "tests/text/text_support.h"

namespace {

using namespace marvo;
using text_test::kam;
using text_test::Machine;

TEST(TextWidth, SumsTheGlyphWidths)
{
    struct Case {
        std::string s;
        unsigned width;
    } cases[] = {
        {"V\xB7"
         "e\xB7"
         "z\xB7"
         "m\xB7"
         "i",
         38},  // the picker's spaced title
        {"", 0},
        {" ", 5},
        {"\xBC\xBC\xBC", 3},
        {kam("Příliš žluťoučký"), 6 + 6 + 4 + 4 + 4 + 5 + 5 + 6 + 4 + 6 + 5 + 5 + 6 + 5 + 6 + 7},
        {std::string(255, 'm'), 255 * 8},
        {std::string("\x01\xC0\xFF", 3), 24},  // blanks 8 wide outside 20h..BFh
    };
    for (const auto& c : cases) EXPECT_EQ(text_width(c.s), c.width) << c.s;
}

TEST(DrawText, SetBitsLandFromXPlusOneAndClearBitsKeepTheScreen)
{
    Machine m;
    auto& vga = m.pc.vga;
    vga.frame.fill(7);
    draw_text(m.game, 40, 50, "Hi", 254);

    const auto font = assets::message_font();
    int x = 40;
    for (char c : std::string("Hi")) {
        const std::size_t g = assets::kMessageGlyphBytes * static_cast<unsigned char>(c);
        for (int j = 1; j <= font[g]; ++j)
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(vga.pixel(x + j, 50 + k), (font[g + j] >> k & 1) ? 254 : 7) << c << " " << j << "," << k;
        x += font[g];
    }
    // Nothing left of x + 1, above y, below y + 7 or past the advance.
    for (int y = 45; y < 62; ++y) EXPECT_EQ(vga.pixel(40, y), 7);
    for (int xx = 38; xx < 60; ++xx) {
        EXPECT_EQ(vga.pixel(xx, 49), 7);
        EXPECT_EQ(vga.pixel(xx, 58), 7);
    }
    for (int y = 50; y < 58; ++y) EXPECT_EQ(vga.pixel(40 + 7 + 4 + 1, y), 7);  // H 7 + i 4
}

TEST(DrawText, KnownPixelsOfTheBulletArrow)
{
    // BAh, the arrow that opens report lines: its shaft runs along the row 4 below y.
    Machine m;
    draw_text(m.game, 8, 85, "\xBA", 252);
    for (int x = 9; x <= 14; ++x) EXPECT_EQ(m.pc.vga.pixel(x, 89), 252) << x;
    EXPECT_EQ(m.pc.vga.pixel(15, 89), 0);
}

TEST(DrawText, TextRunningOffTheScreenIsCutAtItsEdges)
{
    Machine m;
    draw_text(m.game, 300, 195, std::string(40, 'M'), 9);
    draw_text(m.game, -20, -3, std::string(10, 'M'), 9);
    EXPECT_EQ(m.pc.vga.pixel(301, 196), 9);  // M's left stem in row 1
    EXPECT_EQ(m.pc.vga.pixel(0, 1), 9);      // the third M of the second text, its row 4: #..#..#
    EXPECT_EQ(m.pc.vga.pixel(3, 1), 9);
    EXPECT_EQ(m.pc.vga.pixel(1, 1), 0);
}

}  // namespace
