// The stored script, the number reader, comments and the record search.
#include <gtest/gtest.h>

#include "script_fixture.h"

namespace marvo {
namespace {

using script_test::GameWithScript;
using script_test::kam;

TEST(StoredScript, UnscrambleGivesTheTextBackAndTheLength)
{
    const std::string text = kam(" @1 Žluťoučký kůň;\n");
    const auto stored = scramble_script(text);
    ASSERT_EQ(stored.size(), text.size() + 2);
    // The high byte of the length comes first.
    EXPECT_EQ(stored[0] << 8 | stored[1], static_cast<int>(text.size() + 1));
    EXPECT_NE(static_cast<char>(stored[2]), text[0]) << "the text is carried scrambled";

    HeadlessPc pc;
    Game game(pc);
    load_stored_script(game.script, stored);
    unscramble_script(game.script);
    EXPECT_EQ(game.script.length, text.size() + 1);
    EXPECT_EQ(std::string(game.script.buffer.begin() + 2, game.script.buffer.end()), text);
    // A second call would scramble it again: the program calls it once per run.
    unscramble_script(game.script);
    // Scrambling is its own inverse, so the second call brings back the stored bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(game.script.buffer.begin() + 2, game.script.buffer.end()),
              std::vector<std::uint8_t>(stored.begin() + 2, stored.end()));
}

TEST(StoredScript, EveryTextByteIsCarriedWithOneKeyAndTheLengthPlain)
{
    const std::string text = kam(" @1 Žluťoučký kůň;\n$7 T1 {x}");
    const auto stored = scramble_script(text);
    ASSERT_EQ(stored.size(), text.size() + 2);
    const std::size_t L = text.size() + 1;
    EXPECT_EQ(stored[0], L >> 8);
    EXPECT_EQ(stored[1], L & 0xFF);
    // The key is worked out from the first character instead of being written here, so the test
    // holds for whatever key is in use. A key of 0 would leave the text readable.
    const std::uint8_t key = stored[2] ^ static_cast<std::uint8_t>(text[0]);
    EXPECT_NE(key, 0);
    // The loop includes L, since L is the index of the last text byte.
    for (std::size_t i = 2; i <= L; ++i)
        EXPECT_EQ(stored[i] ^ static_cast<std::uint8_t>(text[i - 2]), key) << "byte " << i;
}

TEST(StoredScript, UnscrambleStopsAtTheLength)
{
    // Bytes 2..L are text, the last one included; whatever follows L is not.
    const std::string text = kam(" @1 a;");
    // The six characters give length 7, and the two length bytes are not changed, so the added
    // bytes at indices 8 and 9 lie past the end and must come through untouched.
    auto stored = scramble_script(text);
    stored.push_back(0x11);
    stored.push_back(0x22);
    HeadlessPc pc;
    Game game(pc);
    load_stored_script(game.script, stored);
    unscramble_script(game.script);
    EXPECT_EQ(game.script.length, text.size() + 1);
    EXPECT_EQ(std::string(game.script.buffer.begin() + 2, game.script.buffer.end() - 2), text);
    EXPECT_EQ(game.script.buffer[game.script.buffer.size() - 2], 0x11);
    EXPECT_EQ(game.script.buffer.back(), 0x22);
}

TEST(StoredScript, LengthOneChangesNothingAndFindsNothing)
{
    HeadlessPc pc;
    Game game(pc);
    // Length 1 stands for an empty text, as text would start at index 2. The "@1 " behind it is
    // plain and would match if a search looked past the length.
    const std::vector<std::uint8_t> stored = {0, 1, '@', '1', ' '};
    load_stored_script(game.script, stored);
    unscramble_script(game.script);
    EXPECT_EQ(game.script.length, 1);
    EXPECT_EQ(game.script.buffer, stored);
    for (std::uint8_t marker : {'@', '$', '|', '#'}) EXPECT_FALSE(search_record_from_start(game.script, marker, 1));
}

TEST(StoredScript, UnloadEmptiesTheScriptForEveryScan)
{
    GameWithScript g(" @1 a;\n");
    // Finding the record first shows that the later miss comes from unloading.
    ASSERT_TRUE(search_record_from_start(g.script(), '@', 1));
    unload_script(g.script());
    EXPECT_FALSE(search_record_from_start(g.script(), '@', 1));
}

TEST(ScriptScan, BuffersShorterOrLongerThanTheirLengthAreReadSafely)
{
    // A length that claims more than the buffer holds stops at the buffer's last byte.
    ScriptStore s;
    s.buffer = {0xFF, 0xFF, ' ', '@', '7', ' ', 'x', ';'};
    s.length = 0xFFFF;
    // Record 8 does not exist, so this search has to run to the end of the buffer, index 7, and
    // stop there despite the length of 65535.
    EXPECT_FALSE(search_record_from_start(s, '@', 8));
    EXPECT_TRUE(search_record_from_start(s, '@', 7));
    // One step on from 65535 would be 0 in 16 bits, and reading would go on from the length bytes.
    s.cursor = 0xFFFF;
    EXPECT_EQ(read_number(s), 0);
    EXPECT_EQ(s.cursor, 0xFFFF) << "the cursor does not wrap round to the length bytes";
    ScriptStore empty;
    empty.length = 500;
    // A number without digits reads as 0, so record 0 is the one that an empty buffer could match
    // by mistake.
    EXPECT_FALSE(search_record_from_start(empty, '@', 0));
}

struct NumberCase {
    const char* text;  // the script text; the cursor starts on its first character
    std::uint16_t value;
    std::size_t stops_at;  // index into the text where the cursor ends
};

class ReadNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, ReadsFromTheCharacterAfterTheCursor)
{
    const auto& c = GetParam();
    // The store is made straight from plain text here, without scrambling.
    ScriptStore s = make_script_store(c.text);
    s.cursor = kScriptStart;
    EXPECT_EQ(read_number(s), c.value);
    // Adding 2 turns an index into the text into a buffer index, past the length bytes.
    EXPECT_EQ(s.cursor, c.stops_at + 2);
}

// The first character is stepped over unread, whatever it is. In "T15S " the digits are at text
// indices 1 and 2, so the cursor ends at 3. In "$12" the 2 is the last byte, so the value is 1 and
// the cursor rests on that 2.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber,
                         ::testing::Values(NumberCase{"T15S ", 15, 3},       // stops on the S
                                           NumberCase{"T S ", 0, 1},         // no digits: 0, on the space
                                           NumberCase{"#99999 ", 34463, 6},  // low 16 bits of 99,999
                                           NumberCase{"#65535 ", 65535, 6}, NumberCase{"#007,", 7, 4},
                                           NumberCase{"$12", 1, 2}));  // the byte at L is never read

TEST(ScriptScan, SearchFromStartSeesTheFirstCharacter)
{
    ScriptStore s = make_script_store("@3 a; @4 b;");
    ASSERT_TRUE(search_record_from_start(s, '@', 3));
    EXPECT_EQ(s.cursor, 4) << "the cursor stands after the record's number";
    // A scan that starts at 2 only tests that character as a comment opening.
    s.cursor = kScriptStart;
    EXPECT_FALSE(search_record(s, '@', 3));
}

TEST(ScriptScan, CommentsHideRecords)
{
    ScriptStore s = make_script_store(" {@12 alt;} @12 Dobrý;");
    ASSERT_TRUE(search_record_from_start(s, '@', 12));
    // A match inside the comment would have left the cursor at 7. The second @ is at index 14, and
    // its number ends before 17.
    EXPECT_EQ(s.cursor, 17) << "the record after the comment";

    // A comment that is never closed hides everything up to the end of the script.
    ScriptStore open = make_script_store(" {@12 never closed;");
    EXPECT_FALSE(search_record_from_start(open, '@', 12));
}

TEST(ScriptScan, AMarkerRightAfterANumberIsNotSeen)
{
    // Reading the 4 leaves the cursor on the second @, and the search steps forward before it
    // tests again. Records therefore need at least one character between a number and the next
    // marker.
    ScriptStore s = make_script_store(" @4@5 x;");
    EXPECT_TRUE(search_record_from_start(s, '@', 4));
    EXPECT_FALSE(search_record_from_start(s, '@', 5));
}

TEST(ScriptScan, SearchGoesOnFromTheCursor)
{
    ScriptStore s = make_script_store(" |1 a+1;x;0 |2 b+1;y;0 |1 c+1;z;0");
    s.cursor = kScriptStart;
    ASSERT_TRUE(search_record(s, '|', 2));
    const std::uint16_t after_two = s.cursor;
    EXPECT_TRUE(search_record(s, '|', 1));
    EXPECT_GT(s.cursor, after_two) << "the later record 1, not the first";
    // The search does not wrap round: record 2 lies before the cursor now, so it is no longer
    // found.
    EXPECT_FALSE(search_record(s, '|', 2));
}

TEST(ScriptScan, SeekCharLooksInsideComments)
{
    ScriptStore s = make_script_store("${T9} T5");
    s.cursor = kScriptStart;
    seek_char(s, 'T');
    // Index 4 is the T within the braces; skipping the comment would have led to the T at index 8.
    EXPECT_EQ(s.cursor, 4);
}

}  // namespace
}  // namespace marvo
