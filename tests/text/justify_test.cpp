// Justification of a line to 305 pixels.
#include <gtest/gtest.h>

#include "game/graphics/justify.h"
#include "game/graphics/text_state.h"
#include "tests/text/text_support.h"

namespace {

using namespace marvo;

// Writes the padding as `+` so that the expected lines read easily.
std::string shown(std::string s)
{
    // Expected lines already written with a plus pass through unchanged, so the same function can
    // be applied to both sides of a comparison.
    for (char& c : s)
        if (c == kPadding) c = '+';
    return s;
}

// The width is the one the caller has counted, not one measured from the line, so a case may pair
// a short text with any width.
struct Case {
    const char* what;
    std::string line;
    std::uint16_t width;
    std::string padded;  // `+` stands for BCh
    std::uint16_t width_after;
};

TEST(JustifyLine, PadsGapsFromTheLeftAfterTheBullet)
{
    // Each padding character adds one pixel, so a line that can be padded gets 305 minus its width
    // of them. For 298 that is seven: the passes over "a b c d" add 2, 2, 2 and 1, which leaves
    // four after a, three after b and none after c.
    const Case cases[] = {
        {"one gap takes all the padding", "ab cd", 300, "ab+++++ cd", 305},
        // A pass ends where the line ended when it began, so when the padding outnumbers the
        // gaps the last gaps fall behind.
        {"gaps widen one pixel a pass, from the left", "a b c d", 298, "a++++ b+++ c d", 305},
        {"a trailing space goes, the width stays", "a b c ", 303, "a+ b+ c", 305},
        {"wide enough already", "a b ", 305, "a b", 305},
        {"no space at all", "abcdef", 100, "abcdef", 100},
        {"report line: two spaces, arrow, space keep their spacing",
         "  \xBA"
         " ab cd ef",
         302,
         "  \xBA"
         " ab++ cd+ ef",
         305},
        {"invisible bullet of list reports",
         "   \xB7"
         " ab cd",
         303,
         "   \xB7"
         " ab++ cd",
         305},
        {"square bullet",
         "x\xBB"
         " ab cd",
         304,
         "x\xBB"
         " ab+ cd",
         305},
        {"no space after the bullet: unpadded",
         "  \xBA"
         " abcdef",
         200,
         "  \xBA"
         " abcdef",
         200},
        {"a bullet in the last place does not count", "a b\xBA", 303, "a++ b\xBA", 305},
        {"a bullet in the first place is not looked at",
         "\xBA"
         " ab cd",
         303,
         "\xBA"
         "+ ab+ cd",
         305},
        {"shorter than three characters: padded from its start", " a", 300, "+++++ a", 305},
        {"an empty line stays empty", "", 10, "", 10},
    };
    for (const auto& c : cases) {
        // justify_line changes both of its arguments in place, so each case works on copies.
        std::string line = c.line;
        std::uint16_t width = c.width;
        justify_line(line, width);
        EXPECT_EQ(shown(line), shown(c.padded)) << c.what;
        EXPECT_EQ(width, c.width_after) << c.what;
    }
}

TEST(JustifyLine, ALineOf32CharactersWithoutABulletIsPaddedFromItsStart)
{
    std::string line = "Tma Tma Tma Tma Tma Tma Tma Tma";  // 31 characters, 7 gaps
    line += ' ';
    ASSERT_EQ(line.size(), 32u);
    // Eight pixels are missing. The first pass pads six gaps, which pushes the seventh from index
    // 27 to 33, past the old end of the line; the second pass gives the last two pixels to the
    // first two gaps.
    std::uint16_t width = 297;
    justify_line(line, width);
    EXPECT_EQ(shown(line), "Tma++ Tma++ Tma+ Tma+ Tma+ Tma+ Tma Tma");
    EXPECT_EQ(width, 305);
}

TEST(JustifyLine, ALongLineStaysWithin255Characters)
{
    std::string line;
    while (line.size() < 250) line += "i ";
    // A width of 0 asks for 305 padding characters on top of the 250 in the line, far more than
    // the limit allows. The width must still come out as 305.
    std::uint16_t width = 0;
    justify_line(line, width);
    EXPECT_LE(line.size(), kMaxLineLength);
    EXPECT_EQ(width, 305);
}

TEST(JustifyLine, WorksOnTheWindowsLine)
{
    text_test::Machine m;
    m.game.text.line = "ab cd";
    m.game.text.line_width = 303;
    // This overload takes the line and its width from the game's text state and leaves the results
    // there.
    justify_line(m.game);
    EXPECT_EQ(shown(m.game.text.line), "ab++ cd");
    EXPECT_EQ(m.game.text.line_width, 305);
}

}  // namespace
