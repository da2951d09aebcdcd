/*
 * Checks the conversion between one-byte Kamenický codes and Unicode at three levels: the table
 * code by code, the string converters in their run-time, replacing and compile-time forms, and the
 * command-line tool run as a child process. The table is held against itself and a few fixed
 * characters, and against recode where that program is installed. The tool gets all 256 codes on
 * its standard input, so the zero byte and the control codes must survive the trip as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/kamenicky.h"
#include "tests/support/process.h"

using namespace marvo;

TEST(Kamenicky, EveryCodeRoundTripsAndCodesAreDistinct)
{
    std::set<char32_t> seen;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c) {
        char32_t u = kamenicky::to_unicode(static_cast<std::uint8_t>(c));
        // insert gives false when the character is already in the set, so two codes that map to
        // one character fail here, before the way back is tried.
        EXPECT_TRUE(seen.insert(u).second) << "code " << c << " shares its character";
        auto back = kamenicky::from_unicode(u);
        ASSERT_TRUE(back.has_value()) << c;
        EXPECT_EQ(*back, c);
    }
}

TEST(Kamenicky, CzechLettersSitWhereTheCodePagePutsThem)
{
    struct Case {
        std::uint8_t code;
        const char* utf8;
    };
    // The last two are not letters: the box line takes three bytes in UTF-8 and the no-break space
    // two.
    const Case cases[] = {{0x80, "Č"}, {0x87, "č"}, {0x88, "ě"}, {0x96, "ů"}, {0x9B, "Š"},
                          {0xA0, "á"}, {0xA8, "š"}, {0xA9, "ř"}, {0xBA, "║"}, {0xFF, "\u00A0"}};
    for (const auto& c : cases)
        EXPECT_EQ(kamenicky::to_utf8(std::string(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
}

// The compiler's conversion gives the bytes the run-time one gives: one, two and three
// bytes of UTF-8, every letter of the texts the game writes this way, and the empty text.
TEST(Kamenicky, TheCompileTimeConversionAgreesWithTheRunTimeOne)
{
    static constexpr auto damaged = marvo::kamenicky::kam("Poškozený soubor!");
    static constexpr auto letters = marvo::kamenicky::kam("ÁáČčĎďÉéĚěÍíŇňÓóŘřŠšŤťÚúŮůÝýŽž «»§");
    static constexpr auto empty = marvo::kamenicky::kam("");
    // A hex escape runs on while hex digits follow; here k and the space end the two escapes. A
    // wrong conversion stops the build.
    static_assert(damaged.view() == "Po\xA8kozen\x98 soubor!");
    EXPECT_EQ(damaged.view(), marvo::kamenicky::from_utf8("Poškozený soubor!").bytes);
    EXPECT_EQ(letters.view(), marvo::kamenicky::from_utf8("ÁáČčĎďÉéĚěÍíŇňÓóŘřŠšŤťÚúŮůÝýŽž «»§").bytes);
    EXPECT_TRUE(empty.view().empty());
}

TEST(Kamenicky, FromUtf8NamesTheFirstCharacterWithoutACode)
{
    auto ok = kamenicky::from_utf8("Příliš žluťoučký kůň\n");
    EXPECT_FALSE(ok.error);
    EXPECT_EQ(kamenicky::to_utf8(ok.bytes), "Příliš žluťoučký kůň\n");

    auto bad = kamenicky::from_utf8("ab\ncd€x");
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->line, 2u);
    EXPECT_EQ(bad.error->column, 3u);
    EXPECT_EQ(bad.error->character, U'€');
    EXPECT_EQ(bad.bytes, "ab\ncd");

    // 0xC3 opens a two-byte sequence that the text ends without finishing; the error then carries
    // the replacement character U+FFFD.
    auto broken = kamenicky::from_utf8(std::string("a\xC3", 2));
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->character, 0xFFFDu);
}

// A path shown on the console: what the code page has is kept, the rest becomes '?'.
TEST(Kamenicky, FromUtf8ReplacingKeepsWhatItCanAndMarksTheRest)
{
    EXPECT_EQ(kamenicky::to_utf8(kamenicky::from_utf8_replacing("/home/Jiří/hry")), "/home/Jiří/hry");
    EXPECT_EQ(kamenicky::from_utf8_replacing("a€b"), "a?b");
    EXPECT_EQ(kamenicky::from_utf8_replacing(std::string("x\xC3", 2)), "x?");
    EXPECT_EQ(kamenicky::from_utf8_replacing(""), "");
}

// The whole table against GNU recode's KEYBCS2, an independent reference.
TEST(Kamenicky, AgreesWithRecode)
{
    if (!test_support::have_program("recode")) GTEST_SKIP() << "recode is not installed (apt-get install recode)";
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    auto r = test_support::run_with_input("recode KEYBCS2..UTF-8", all);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kamenicky::to_utf8(all));
}

TEST(TextTool, RoundTripsAllCodesAndAgreesWithRecode)
{
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    auto to = test_support::run_with_input(std::string(MARVO_TOOL) + " text to-utf8", all);
    ASSERT_EQ(to.status, 0);
    auto from = test_support::run_with_input(std::string(MARVO_TOOL) + " text from-utf8", to.out);
    ASSERT_EQ(from.status, 0);
    // A mistake made alike in both directions would cancel out here; the comparison with recode
    // below would show it.
    EXPECT_EQ(from.out, all);
    if (test_support::have_program("recode")) {
        auto ref = test_support::run_with_input("recode KEYBCS2..UTF-8", all);
        EXPECT_EQ(to.out, ref.out);
    }
}

TEST(TextTool, FromUtf8ReportsLineAndColumnAndFails)
{
    auto r = test_support::run_with_input(std::string(MARVO_TOOL) + " text from-utf8", "první\ndruhý ☺ řádek\n");
    EXPECT_EQ(r.status, 1);
    // Columns count characters, not bytes: "druhý " is six characters, so the sign is at 7, where
    // a byte count would say 8 because ý takes two.
    EXPECT_NE(r.err.find("<stdin>:2:7: error: '☺' (U+263A) has no Kamenický code"), std::string::npos) << r.err;
}

TEST(TextTool, UsageAndHelp)
{
    // Status 2 means a command line the tool cannot use, while text it cannot convert gives 1.
    EXPECT_EQ(test_support::run_with_input(std::string(MARVO_TOOL) + " text sideways", "").status, 2);
    EXPECT_EQ(test_support::run_with_input(std::string(MARVO_TOOL) + " text", "").status, 2);
    auto help = test_support::run_with_input(std::string(MARVO_TOOL) + " text --help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("from-utf8"), std::string::npos);
    EXPECT_EQ(test_support::run_with_input(std::string(MARVO_TOOL) + " nonsense", "").status, 2);
}
