// The message window: clearing, the line positions, scrolling, hiding and revealing.
#include <gtest/gtest.h>

#include "game/graphics/message_window.h"
#include "game/graphics/text.h"
#include "tests/text/text_support.h"

namespace {

using namespace marvo;
using text_test::band;
using text_test::Machine;

// The top row of the glyph pixels of a line: "I" has its top bar in glyph row 1.
int top_of_I(const Vga& vga)
{
    // The scan starts at row 80, below the room picture, and follows column 9, which the bar of an
    // "I" at the left edge crosses. A window with nothing in that column gives -1.
    for (int y = 80; y < 200; ++y)
        if (vga.pixel(9, y) != 0) return y - 1;
    return -1;
}

TEST(MessageWindow, ClearingBlanksRows80To199AndSetsTheTextColour)
{
    // The text colour depends on the monitor: 1 gives a brown, 2 a grey.
    struct Case {
        std::uint8_t monitor;
        Rgb6 colour;
    } cases[] = {{1, {48, 24, 0}}, {2, {24, 24, 24}}};
    for (const auto& c : cases) {
        Machine m(c.monitor);
        // A colour other than 0 everywhere shows which rows the clearing touched; likewise the
        // counter starts at 9 so that its return to 1 can be seen.
        m.pc.vga.frame.fill(77);
        m.game.text.line_counter = 9;
        clear_message_window(m.game);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; x += 7) ASSERT_EQ(m.pc.vga.pixel(x, y), y < 80 ? 77 : 0) << x << "," << y;
        // Steps of seven end at column 315, so the last corner is checked by itself.
        EXPECT_EQ(m.pc.vga.pixel(319, 199), 0);
        EXPECT_EQ(m.game.text.line_counter, 1);
        EXPECT_EQ(m.game.bgi.getcolor(), 0);
        EXPECT_EQ(m.pc.vga.colour(252), c.colour);
        EXPECT_EQ(m.pc.vga.colour(253), c.colour);

        // Text drawn in 254 and 255 stays invisible while both are black. Revealing gives 254 the
        // text colour again.
        hide_new_text(m.game);
        EXPECT_EQ(m.pc.vga.colour(254), (Rgb6{0, 0, 0}));
        EXPECT_EQ(m.pc.vga.colour(255), (Rgb6{0, 0, 0}));
        reveal_new_text(m.game);
        EXPECT_EQ(m.pc.vga.colour(254), c.colour);
    }
}

TEST(MessageWindow, ElevenLinesFromRow85ThenEachLineScrolls)
{
    Machine m;
    clear_message_window(m.game);
    for (int n = 1; n <= 11; ++n) {
        Machine one;
        clear_message_window(one.game);
        one.game.text.line_counter = static_cast<std::uint8_t>(n);
        place_line(one.game, "I", 254);
        EXPECT_EQ(top_of_I(one.pc.vga), 75 + 10 * n) << "line " << n;
        // Line n is n letters long, so no two lines look alike and a scroll changes the picture.
        place_line(m.game, std::string(static_cast<std::size_t>(n), 'I'), 254);
    }
    EXPECT_EQ(m.game.text.line_counter, 12);
    const std::string before = band(m.pc.vga, 80, 120);

    place_line(m.game, "IIIIIIIIIIII", 254);  // the twelfth line
    EXPECT_EQ(m.game.text.line_counter, 12);
    Machine expected;
    clear_message_window(expected.game);
    for (int n = 2; n <= 12; ++n) place_line(expected.game, std::string(static_cast<std::size_t>(n), 'I'), 254);
    EXPECT_EQ(band(m.pc.vga, 80, 120), band(expected.pc.vga, 80, 120));
    EXPECT_NE(band(m.pc.vga, 80, 120), before);
}

TEST(MessageWindow, ScrollMovesRows95To194UpAndBlanksTheBottom)
{
    Machine m;
    // Each row holds its own number, so a pixel read later tells which row it came from.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) m.pc.vga.pixel(x, y) = static_cast<std::uint8_t>(y);
    scroll_message_window(m.game);
    for (int y = 0; y < 200; ++y) {
        // Row 85 must show 95 and row 184 must show 194; the rows from 185 down are blank, and
        // those above 85 stay as they were.
        const int want = y < 85 ? y : y < 185 ? y + 10 : 0;
        EXPECT_EQ(m.pc.vga.pixel(0, y), want) << y;
        EXPECT_EQ(m.pc.vga.pixel(319, y), want) << y;
    }
}

TEST(MessageWindow, NewlineCountsUntilFullThenScrollsAnEmptyLine)
{
    Machine m;
    clear_message_window(m.game);
    // The counter starts at 1, so eleven newlines bring it to 12, where it stays.
    for (int n = 1; n < 12; ++n) message_newline(m.game);
    EXPECT_EQ(m.game.text.line_counter, 12);
    place_line(m.game, "", 254);  // a full window: this scrolls too
    // Drawn by hand on the last line, row 185, as a mark: the next newline must carry it up to
    // 175.
    draw_text(m.game, 8, 185, "I", 252);
    message_newline(m.game);
    EXPECT_EQ(m.game.text.line_counter, 12);
    EXPECT_EQ(top_of_I(m.pc.vga), 175);
}

TEST(MessageWindow, RevealTurnsNewPixelsFromRow30IntoShownOnes)
{
    Machine m;
    auto& vga = m.pc.vga;
    vga.pixel(100, 29) = 254;  // above the reach of the reveal
    vga.pixel(100, 30) = 254;  // a picture pixel of index 254 is recoloured like text
    vga.pixel(5, 79) = 255;
    vga.pixel(319, 199) = 254;
    vga.pixel(10, 100) = 253;
    vga.pixel(11, 100) = 251;
    // Revealing also rewrites the pixels themselves, each index lowered by two: 254 becomes 252
    // and 255 becomes 253.
    reveal_new_text(m.game);
    EXPECT_EQ(vga.pixel(100, 29), 254);
    EXPECT_EQ(vga.pixel(100, 30), 252);
    EXPECT_EQ(vga.pixel(5, 79), 253);
    EXPECT_EQ(vga.pixel(319, 199), 252);
    EXPECT_EQ(vga.pixel(10, 100), 253);
    EXPECT_EQ(vga.pixel(11, 100), 251);
}

TEST(MessageWindow, RevealChangesOnly254And255WhereverTheyStandAndWhateverIsNextToThem)
{
    // Every colour at every place in a group of eight pixels, next to every other colour:
    // row 120 counts up, row 121 down, row 122 pairs each colour with 255 beside it.
    Machine m;
    auto& vga = m.pc.vga;
    for (int x = 0; x < 256; ++x) {
        vga.pixel(x, 120) = static_cast<std::uint8_t>(x);
        vga.pixel(x, 121) = static_cast<std::uint8_t>(255 - x);
        vga.pixel(x, 122) = static_cast<std::uint8_t>(x % 2 ? 255 : x / 2);
    }
    // The reveal works on the frame in place, so the old colours are needed to work out what each
    // pixel should be.
    const Vga before = vga;
    reveal_new_text(m.game);
    for (int y = 120; y <= 122; ++y)
        for (int x = 0; x < 256; ++x) {
            const int v = before.pixel(x, y);
            EXPECT_EQ(vga.pixel(x, y), v >= 254 ? v - 2 : v) << "colour " << v << " at " << x << "," << y;
        }
}

}  // namespace
