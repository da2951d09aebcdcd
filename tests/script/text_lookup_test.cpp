// Fetching texts and descriptions.
#include <gtest/gtest.h>

#include "game/script/text_lookup.h"
#include "script_fixture.h"

namespace marvo {
namespace {

using script_test::GameWithScript;
using script_test::kam;

std::string text_in(const TextBuffer& b)
{
    std::string s;
    // The first two bytes hold the count, which is not consulted here: the text runs to its first
    // semicolon or the end of the buffer. This lets a test see text that is still there after the
    // count was set to 0.
    for (std::size_t i = 2; i < b.size(); ++i) {
        s += static_cast<char>(b[i]);
        if (b[i] == ';') break;
    }
    return s;
}

struct TextCase {
    const char* script;
    std::uint16_t n;
    const char* text;  // UTF-8, with its `;`
};

class LookupText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LookupText, CopiesTheTextAfterTheSeparatorThroughItsEnding)
{
    const auto& c = GetParam();
    GameWithScript g(c.script);
    TextBuffer buffer{};
    ASSERT_TRUE(lookup_text(g.script(), c.n, buffer));
    // The expected text is converted as well, because the buffer holds Kamenický bytes and not
    // UTF-8.
    EXPECT_EQ(text_in(buffer), kam(c.text));
}

// Scripts end with a line break: the byte at the end index is never copied.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupText,
    ::testing::Values(TextCase{" @12 Dobrý den;\n", 12, "Dobrý den;"},
                      TextCase{" @12 Dobrý\r\n\tden;\n", 12, "Dobrýden;"},  // control codes dropped
                      TextCase{" @12:Dobrý den;\n", 12, "Dobrý den;"},      // any separator
                      TextCase{" @12Dobrý den;\n", 12, "obrý den;"},        // even a letter
                      TextCase{" {@12 v komentáři;} @12 venku;\n", 12, "venku;"},
                      TextCase{" @1 první; @1 druhá;", 1, "první;"}, TextCase{" @7 a,b ║ c;\n", 7, "a,b ║ c;"}));

TEST(LookupText, AMissingRecordZeroesTheCountAndKeepsTheText)
{
    GameWithScript g(" @1 jedna;");
    TextBuffer buffer{};
    // The count is made non-zero beforehand, so that zeroing it can be seen.
    buffer[0] = 9;
    buffer[1] = 9;
    buffer[2] = 'x';
    buffer[3] = ';';
    EXPECT_FALSE(lookup_text(g.script(), 2, buffer));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(text_in(buffer), "x;");
}

TEST(LookupText, TheLastByteOfTheScriptIsNeverCopied)
{
    // The ten characters give length 11, and index 11 is the semicolon, so the copy ends after the
    // a.
    GameWithScript g(" @1 jedna;");
    TextBuffer buffer{};
    ASSERT_TRUE(lookup_text(g.script(), 1, buffer));
    // This count has its low byte first, unlike the length in the stored script.
    EXPECT_EQ(buffer[0] | buffer[1] << 8, 5);
    EXPECT_EQ(std::string(buffer.begin() + 2, buffer.begin() + 7), "jedna");
    EXPECT_EQ(buffer[7], 0) << "no ';' unless the script goes on after it";
}

TEST(LookupText, ATextThatStartsOnTheLastByteIsThatByte)
{
    // The copy takes one character before it looks where it is.
    GameWithScript g(" @1 X");
    // The X is at index 6, which is also the length. The cursor ends at 7, one past the end of the
    // script, so code that goes on from it must check the bounds.
    TextBuffer buffer{};
    ASSERT_TRUE(lookup_text(g.script(), 1, buffer));
    EXPECT_EQ(buffer[0] | buffer[1] << 8, 1);
    EXPECT_EQ(buffer[2], 'X');
    EXPECT_EQ(g.script().cursor, 7) << "the cursor passes it";
}

TEST(LookupText, ATextTooLongForTheBufferIsCutAndStillEnds)
{
    // The text has no semicolon before its end, so the one in the last byte of the buffer was put
    // there by the cut. The two count bytes account for the - 2 below.
    GameWithScript g(" @1 " + std::string(2500, 'a') + ";\n");
    TextBuffer buffer{};
    ASSERT_TRUE(lookup_text(g.script(), 1, buffer));
    EXPECT_EQ(buffer.back(), ';');
    EXPECT_EQ(text_in(buffer).size(), buffer.size() - 2);
}

TEST(LookupDescription, TheExampleObject)
{
    GameWithScript g(" |7 klíč+1*;Starý\nklíč.;12");
    ASSERT_TRUE(lookup_description(g.script(), 7));
    // The count is one more than the number of characters: the ten of "Starýklíč." give 11, so
    // they lie at indices 2 to 11 and the end iterator is c + 1. The line break in the record is
    // dropped.
    const std::uint16_t c = description_count(g.script());
    EXPECT_EQ(std::string(g.script().description.begin() + 2, g.script().description.begin() + c + 1),
              kam("Starýklíč."));
}

TEST(LookupDescription, WithoutARecordTheDescriptionIsEmpty)
{
    GameWithScript g(" |7 klíč+1;Starý klíč.;12");
    EXPECT_FALSE(lookup_description(g.script(), 8));
    // A count of 1 therefore means no characters.
    EXPECT_EQ(description_count(g.script()), 1);
}

TEST(LookupDescription, AnEmptyDescriptionReadsOnToTheNextSemicolon)
{
    // The copy tests for the `;` only after each character, so the ending `;` of an empty
    // description is copied and the copy goes on (the checker rejects empty descriptions).
    GameWithScript g(" |7 sejf-1;;65000 |8 x+1;y;0");
    ASSERT_TRUE(lookup_description(g.script(), 7));
    // The copied text has 13 characters, so the count is 14. It takes in the location of record 7
    // and the name part of record 8.
    const std::uint16_t c = description_count(g.script());
    EXPECT_EQ(std::string(g.script().description.begin() + 2, g.script().description.begin() + c + 1), ";65000 |8 x+1");
}

TEST(LookupDescription, ARecordAtTheVeryEndGivesAnEmptyDescription)
{
    GameWithScript g(" |7 sejf-1;");
    // The lookup succeeds here with the same count of 1 that a missing record gives, so only the
    // return value tells the two apart.
    ASSERT_TRUE(lookup_description(g.script(), 7));
    EXPECT_EQ(description_count(g.script()), 1);
}

}  // namespace
}  // namespace marvo
