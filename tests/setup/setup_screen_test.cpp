/*
 * Draws frames, menu items and the whole setup screen into a TextScreen in memory and checks
 * characters and attributes cell by cell. Expected rows are written as UTF-8 literals, and
 * row_text converts the screen's own character codes to match them. Positions count from 1, with
 * the column before the row in at() and in the drawing calls, but the row first in row_text. Every
 * test draws on a screen of its own, so the tests do not depend on each other's order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kamenicky.h"
#include "setup/setup_screen.h"

using namespace marvo;
using namespace marvo::setup;

namespace {

// attribute() takes the foreground first and the background second.
constexpr std::uint8_t kShadow = attribute(colour::kDarkGrey, colour::kBlack);
constexpr std::uint8_t kBackground = attribute(colour::kBlack, colour::kLightGrey);

// The characters of a row from `from` to `to` (1-based, inclusive), as UTF-8.
std::string row_text(const TextScreen& s, int row, int from = 1, int to = kColumns)
{
    // One cell can become several bytes of UTF-8, so the length of the result is not the number of
    // columns.
    std::string out;
    for (int c = from; c <= to; ++c) kamenicky::append_utf8(out, kamenicky::to_unicode(s.at(c, row).ch));
    return out;
}

std::string repeat(const std::string& piece, int n)
{
    // Pieces such as "▒" are several bytes long, so the std::string constructor that repeats a
    // single char cannot do this.
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

}  // namespace

TEST(SetupScreen, FrameSpansItsBoxAndCastsItsShadowDownRight)
{
    TextScreen s;
    // A filling that no frame uses makes each cell the frame leaves alone recognisable, by
    // character and by colour.
    s.fill('x', 0x77);
    s.set_colours(colour::kWhite, colour::kRed);
    // The width counts the cells between the side bars, so the right bar is at 5 + 4 + 1 = 10. The
    // height is the distance to the bottom row, 3 + 2 = 5, which leaves a single inner row.
    draw_frame(s, 5, 3, 4, 2);  // columns 5..10, rows 3..5

    // The rows are read from column 4, one to the left of the frame, so that a stray write there
    // would show too.
    EXPECT_EQ(row_text(s, 2, 4, 12), "xxxxxxxxx");
    EXPECT_EQ(row_text(s, 3, 4, 12), "x╒════╕xx");
    EXPECT_EQ(row_text(s, 4, 4, 12), "x│xxxx│▒▒") << "the inside is left as it was";
    EXPECT_EQ(row_text(s, 5, 4, 12), "x╘════╛▒▒") << "the bottom row replaces the side bars";
    // The lower shadow covers columns 7 to 12: it starts two columns in from the left bar and
    // reaches two past the right one.
    EXPECT_EQ(row_text(s, 6, 4, 13), "xxx▒▒▒▒▒▒x");
    // White is 15 and red is 4, so white on red is 4 << 4 | 15 = 0x4F.
    EXPECT_EQ(s.at(5, 3).attr, 0x4F);
    EXPECT_EQ(s.at(10, 5).attr, 0x4F);
    EXPECT_EQ(s.at(6, 4).attr, 0x77);
    for (auto [c, r] : {std::pair{11, 4}, {12, 5}, {7, 6}, {12, 6}})
        EXPECT_EQ(s.at(c, r).attr, kShadow) << c << "," << r;
    EXPECT_EQ(s.at(11, 3).attr, 0x77) << "no shadow beside the top row";
    EXPECT_EQ(s.at(6, 6).attr, 0x77) << "the shadow starts two columns in";
}

TEST(SetupScreen, ItemsShowTheirValuesInYellowOnTheirRows)
{
    struct Case {
        std::uint8_t monitor, control;
        int marked;
        const char* monitor_text;
        const char* control_text;
    };
    // The names are padded to 18 characters and so fill columns 54 to 71, up to the frame.
    const Case cases[] = {
        {1, 1, 1, "VGA color         ", "Klávesnice        "},
        {2, 2, 2, "VGA mono          ", "Myš               "},
        {1, 2, 3, "VGA color         ", "Myš               "},
        {2, 1, 4, "VGA mono          ", "Klávesnice        "},
    };
    const int rows[4] = {11, 12, 14, 15};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marked);
        SetupMenu menu;
        menu.config = {c.monitor, c.control};
        build_item_texts(menu);
        TextScreen s;
        draw_setup_screen(s, menu);
        draw_item(s, menu, c.marked, true);

        // Columns 9 to 71 are the 63 cells inside the box: 45 for the label, then 18 for the value
        // name.
        EXPECT_EQ(row_text(s, 11, 9, 71),
                  std::string("         Typ Vašeho monitoru:                ") + c.monitor_text);
        EXPECT_EQ(row_text(s, 12, 9, 71),
                  std::string("         Způsob ovládání:                    ") + c.control_text);
        EXPECT_EQ(row_text(s, 14, 9, 71), "         Uložení a konec                                       ");
        EXPECT_EQ(row_text(s, 15, 9, 71), "         Zpět do DOSu (bez uložení)                            ");
        // Columns 53 and 54 lie on either side of the change from label to value, and 71 and 72 on
        // either side of the box's edge, so a colour run one cell too long or too short fails.
        // Items 3 and 4 have no value and stay white throughout.
        for (int n = 1; n <= 4; ++n) {
            const int row = rows[n - 1];
            const std::uint8_t bg = n == c.marked ? colour::kCyan : colour::kBlue;
            EXPECT_EQ(s.at(9, row).attr, attribute(colour::kWhite, bg)) << "item " << n;
            EXPECT_EQ(s.at(53, row).attr, attribute(colour::kWhite, bg)) << "item " << n;
            const std::uint8_t name_fg = n <= 2 ? colour::kYellow : colour::kWhite;
            EXPECT_EQ(s.at(54, row).attr, attribute(name_fg, bg)) << "item " << n;
            EXPECT_EQ(s.at(71, row).attr, attribute(name_fg, bg)) << "item " << n;
            EXPECT_EQ(s.at(72, row).attr, attribute(colour::kWhite, colour::kBlue)) << "the frame is not marked";
        }
    }
}

TEST(SetupScreen, BoxesSeparatorsAndBackground)
{
    SetupMenu menu;
    build_item_texts(menu);
    TextScreen s;
    draw_setup_screen(s, menu);

    EXPECT_EQ(row_text(s, 1), repeat("▒", 80));
    EXPECT_EQ(s.at(1, 1).attr, kBackground);
    EXPECT_EQ(s.at(80, 25).attr, kBackground);
    EXPECT_EQ(row_text(s, 3, 3, 21), "│   MARVO  LEXA   │");
    EXPECT_EQ(s.at(4, 3).attr, attribute(colour::kWhite, colour::kGreen));
    EXPECT_EQ(row_text(s, 20, 39, 76), "│    Kolvarin Install Tools v.2.51   │");
    EXPECT_EQ(s.at(40, 21).attr, attribute(colour::kWhite, colour::kRed));
    EXPECT_EQ(row_text(s, 9, 8, 72), "│         Proveďte nastavení pomocí následujících voleb:        │");
    EXPECT_EQ(row_text(s, 10, 8, 72), "╞" + repeat("═", 63) + "╡");
    EXPECT_EQ(row_text(s, 13, 8, 9) + row_text(s, 13, 71, 72), "├──┤");
    EXPECT_EQ(row_text(s, 16, 8, 8) + row_text(s, 16, 72, 72), "╘╛");
    // The box ends at column 72 and row 16, so its shadow takes columns 73 and 74 at the side and
    // begins at column 10 below. Column 9 of row 17 is still plain background.
    EXPECT_EQ(s.at(74, 16).attr, kShadow);
    EXPECT_EQ(s.at(10, 17).attr, kShadow);
    EXPECT_EQ(s.at(9, 17).attr, kBackground);
}

TEST(TextScreen, WritesStayOnTheScreen)
{
    TextScreen s;
    s.set_colours(colour::kWhite, colour::kBlue);
    // Only a, b and c fit, in columns 78 to 80. The d must be cut off.
    s.write(78, 25, "abcd");
    s.write(1, 26, "below");
    s.write(0, 1, "xy");
    // The ~ takes no cell and switches the colour to yellow: a lands in column 79, b in column 80
    // in yellow, and c falls off the edge.
    s.write_switching(79, 1, "a~bc");
    // The right bar would be at column 83 and the bottom at row 27, so only the top left corner,
    // part of the top edge and one piece of the left bar appear. The abc written earlier survives
    // as the inside of the frame.
    draw_frame(s, 77, 24, 5, 3);  // runs off the right and the bottom

    EXPECT_EQ(row_text(s, 24, 77, 80), "╒═══");
    EXPECT_EQ(row_text(s, 25, 77, 80), "│abc");
    EXPECT_EQ(s.at(1, 1).ch, 'y') << "a text starting left of the screen keeps what falls on it";
    EXPECT_EQ(s.at(79, 1).ch, 'a');
    EXPECT_EQ(s.at(80, 1).ch, 'b');
    EXPECT_EQ(s.at(80, 1).attr, attribute(colour::kYellow, colour::kBlue));
    // A blank here shows that "xy" was cut at the left edge and not pushed one column to the
    // right.
    EXPECT_EQ(s.at(2, 1).ch, ' ');
}
