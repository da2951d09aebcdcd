// The message font as the build made it from its text art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/data/fonts.h"
#include "tests/support/process.h"

namespace {

using marvo::assets::kMessageGlyphBytes;
using marvo::assets::message_font;

// Glyphs lie one after another, kMessageGlyphBytes each, so a code times that size is where its
// glyph starts. The bytes are copied into a string so that they can be searched, compared and kept
// in a set.
std::string glyph_bytes(int code)
{
    const auto f = message_font();
    return std::string(reinterpret_cast<const char*>(&f[kMessageGlyphBytes * code]), kMessageGlyphBytes);
}

bool blank(int code)
{
    const auto g = glyph_bytes(code);
    // The search starts at byte 1, so a glyph counts as blank whatever its first byte holds.
    return g.find_first_not_of('\0', 1) == std::string::npos;
}

TEST(MessageFont, BlanksAreBlankAndEveryOtherShapeIsItsOwn)
{
    std::set<int> blanks{0x20, 0xB7, 0xBC, 0xBD, 0xBE, 0xBF};
    for (int c = 0; c < 0x20; ++c) blanks.insert(c);
    for (int c = 0xC0; c < 0x100; ++c) blanks.insert(c);
    // Holds the shapes met so far without byte 0. Two glyphs that differ in that byte alone
    // therefore count as a repeat.
    std::set<std::string> seen;
    for (int c = 0; c < 256; ++c) {
        if (blanks.count(c)) {
            EXPECT_TRUE(blank(c)) << "glyph " << c << " should be blank";
            continue;
        }
        EXPECT_FALSE(blank(c)) << "glyph " << c << " has no pixels";
        // No two characters may look alike: č must not be c, ů not ú, l not 1 ...
        EXPECT_TRUE(seen.insert(glyph_bytes(c).substr(1)).second) << "glyph " << c << " repeats another";
    }
}

TEST(MessageFont, AccentsSitAboveTheirLetters)
{
    // Accented small letters keep the base letter's body and add pixels only in rows 0..1.
    const std::pair<int, int> pairs[] = {{0x87, 'c'}, {0x88, 'e'}, {0x82, 'e'}, {0xA0, 'a'}, {0xA3, 'u'},
                                         {0xA8, 's'}, {0xA9, 'r'}, {0x91, 'z'}, {0x98, 'y'}, {0xA2, 'o'}};
    for (auto [accented, base] : pairs) {
        const auto a = glyph_bytes(accented), b = glyph_bytes(base);
        for (int j = 1; j <= 10; ++j) {
            const auto ca = static_cast<unsigned char>(a[j]), cb = static_cast<unsigned char>(b[j]);
            // Bits 0 and 1 of a column byte are rows 0 and 1, where the accent may stand. The mask
            // drops them: columns FDh and FCh agree, FCh and F8h do not.
            EXPECT_EQ(ca & 0xFC, cb & 0xFC) << "glyph " << accented << " column " << j;
        }
        // The masked comparison would also pass an accented letter with no accent at all, so the
        // whole glyphs must differ.
        EXPECT_NE(a, b);
    }
}

// The message is only a part of what the generator must print on its error stream; the name tells
// the cases apart when one fails.
struct FontcCase {
    const char* name;
    const char* art;
    const char* message;
};

TEST(FontGenerator, RefusesArtThatBreaksTheLayout)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(MARVO_TEXT_OUT) / "fontc_cases";
    fs::create_directories(dir);
    // The first art has rows as wide as its own header says, so only the width table can refuse
    // it. The fourth is a well-formed glyph 21h, refused because 20h does not come before it.
    const FontcCase cases[] = {
        {"wrong width", "glyph 41 7\n.......\n.......\n.......\n.......\n.......\n.......\n.......\n.......\n",
         "glyph 41h is 7 wide, the width table says 8"},
        {"short row", "glyph 21 2\n..\n.\n..\n..\n..\n..\n..\n..\n", "is 1 characters, the glyph is 2 wide"},
        {"too few rows", "glyph 21 2\n#.\n#.\n", "fewer than 8 rows"},
        {"missing glyph", "glyph 21 2\n#.\n#.\n#.\n#.\n#.\n..\n#.\n..\n", "glyph 20h is missing"},
        {"stray character", "glyph 21 2\n#.\nx.\n#.\n#.\n#.\n..\n#.\n..\n", "only `#` and `.`"},
    };
    for (const auto& c : cases) {
        const fs::path art = dir / "art.txt";
        // The temporary stream closes at the end of this statement, so the art is completely
        // written before the generator starts. Each case overwrites the art of the one before.
        std::ofstream(art) << c.art;
        const auto r = test_support::run_with_input(
            std::string(MARVO_FONTC) + " " + art.string() + " " + (dir / "out.cpp").string(), "");
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("art.txt:"), std::string::npos) << c.name;
    }
}

}  // namespace
