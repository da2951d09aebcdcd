// The system font as the build made it from its text art, and its generator's refusals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/fonts.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using marvo::assets::kSystemGlyphBytes;
using marvo::assets::system_font;

// One character's eight row bytes, as a string so that glyphs can be compared and kept in a set.
// The font is one run of cells in code order: 0xC4 is 196, so its cell starts at byte 1568. The
// code must be 0..255.
std::string glyph(int code)
{
    const auto f = system_font();
    // The length is given because a glyph may hold zero bytes, which would end a C string early.
    return std::string(reinterpret_cast<const char*>(&f[kSystemGlyphBytes * code]), kSystemGlyphBytes);
}

std::string rows(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

TEST(SystemFont, OnlyTheBlanksAreBlankAndNoTwoGlyphsLookAlike)
{
    const std::set<int> blanks{0x00, 0x20, 0xFF};
    std::set<std::string> seen;
    for (int c = 0; c < 256; ++c) {
        // Checked both ways: a listed blank with a pixel set fails, and so does an unlisted glyph
        // without one.
        const bool blank = glyph(c) == std::string(8, '\0');
        EXPECT_EQ(blank, blanks.count(c) == 1) << "glyph " << c;
        // The blanks stay out of the set, since all three are the same eight zeros and would count
        // as repeats.
        if (!blank) {
            EXPECT_TRUE(seen.insert(glyph(c)).second) << "glyph " << c << " repeats another";
        }
    }
}

// Bytes are rows from the top, the leftmost pixel the top bit; line drawing runs to the
// cell's edges so that neighbouring characters join.
TEST(SystemFont, LayoutOfKnownGlyphs)
{
    EXPECT_EQ(glyph(0xC4), rows({0, 0, 0, 0xFF, 0, 0, 0, 0}));                       // ─
    EXPECT_EQ(glyph(0xB3), std::string(8, '\x10'));                                  // │
    // 0x10 is 00010000, the fourth pixel from the left, and 0xFF fills the fourth row, so the
    // cross meets both the horizontal and the vertical line above.
    EXPECT_EQ(glyph(0xC5), rows({0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10, 0x10}));  // ┼
    EXPECT_EQ(glyph(0xCD), rows({0, 0, 0xFF, 0, 0xFF, 0, 0, 0}));                    // ═
    EXPECT_EQ(glyph(0xBA), std::string(8, '\x28'));                                  // ║
    EXPECT_EQ(glyph(0xDB), std::string(8, '\xFF'));                                  // █
    EXPECT_EQ(glyph(0xDF), rows({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));              // ▀
    EXPECT_EQ(glyph(0xDD), std::string(8, '\xF0'));                                  // ▌
}

struct BadArt {
    const char* name;
    std::string art;
    const char* message;
};

// Art with an empty cell for each code except `skip`. No code is -1, so passing -1 gives the full
// 256.
std::string all_glyphs_but(int skip)
{
    std::string s;
    for (int c = 0; c < 256; ++c) {
        if (c == skip) continue;
        char head[16];
        std::snprintf(head, sizeof head, "glyph %02X\n", c);
        s += head;
        for (int r = 0; r < 8; ++r) s += "........\n";
    }
    return s;
}

TEST(SystemFontGenerator, RefusesBrokenArt)
{
    test_support::TempDir dir;
    // The repeated glyph 41 follows a full set, so nothing but the repeat is wrong there. The last
    // four cases also lack most glyphs, yet the message about their own fault must appear.
    const BadArt cases[] = {
        {"missing glyph", all_glyphs_but(0x9E), "glyph 9Eh is missing"},
        {"drawn twice",
         all_glyphs_but(-1) +
             "glyph 41\n........\n........\n........\n........\n........\n........\n........\n........\n",
         "glyph 41h drawn twice"},
        {"short row", "glyph 41\n.......\n", "is 7 characters, not 8"},
        {"too few rows", "glyph 41\n........\n........\n", "fewer than 8 rows"},
        {"stray character", "glyph 41\n...x....\n", "only `#` and `.`"},
        {"bad code", "glyph 1G0\n", "bad glyph code"},
    };
    for (const auto& c : cases) {
        dir.write("art.txt", c.art);
        // Run inside the folder with a bare file name, so the name that opens the error text is
        // the same on each machine.
        const auto r =
            test_support::run_with_input(std::string(MARVO_SYSFONTC) + " art.txt out.cpp", "", dir.path.string());
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(r.err.rfind("art.txt:", 0), 0u) << c.name << ": " << r.err;
    }
    // Whole art passes with the same command, so the refusals above come from the art. Identical
    // empty cells are accepted here.
    dir.write("art.txt", all_glyphs_but(-1));
    const auto ok =
        test_support::run_with_input(std::string(MARVO_SYSFONTC) + " art.txt out.cpp", "", dir.path.string());
    EXPECT_EQ(ok.status, 0) << ok.err;
}

}  // namespace
