// The saved-game file's layout: where each field stands, the checksum, and reading back.
#include <gtest/gtest.h>

#include <numeric>

#include "game/saves/saved_game.h"

namespace {

using namespace marvo;

SavedGame sample()
{
    SavedGame g;
    g.name = "Vila v noci";
    g.steps = 0x1234;
    g.room = 77;
    for (unsigned k = 1; k <= kStateCount; ++k) {
        g.location[k] = static_cast<std::uint16_t>(k * 211);
        g.takeable[k] = static_cast<std::uint8_t>(k % 2);
    }
    for (unsigned n = 1; n <= kObjectCount; ++n) g.count[n] = static_cast<std::uint16_t>(n + 1000);
    for (unsigned r = 1; r <= kRoomCount; ++r) {
        g.picture[r] = static_cast<std::uint16_t>(r + 300);
        g.rooms[r].room = static_cast<std::uint16_t>(r);
        g.rooms[r].record.text = static_cast<std::uint16_t>(1000 + r);
        for (unsigned d = 0; d < kDirectionCount; ++d)
            g.rooms[r].record.exits[d] = static_cast<std::uint16_t>((r + d) % 156);
    }
    return g;
}

std::uint16_t word_at(const SaveFileBytes& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(SavedGameFile, FieldsStandWhereTheFormatPutsThem)
{
    const SaveFileBytes b = encode_saved_game(sample());
    ASSERT_EQ(b.size(), 3914u);
    EXPECT_EQ(b[0], 11);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 12), "Vila v noci");
    EXPECT_EQ(b[12], 0) << "the filler after the name";

    struct Word {
        std::size_t at;
        std::uint16_t value;
    };
    const Word words[] = {
        {23, 0x1234},               // step count
        {25, 77},                   // current room
        {27, 211},                  // location of object 1
        {27 + 2 * 299, 300 * 211},  // state entry 300
        {927, 1001},                // count of object 1
        {927 + 2 * 97, 1098},       // count of object 98
        {1123, 301},                // picture of room 1
        {1123 + 2 * 154, 455},      // picture of room 155
        {1433, 1},                  // room record 1: room number
        {1435, 1001},               //   text number
        {1437, 1},                  //   exit north
        {1447, 6},                  //   exit down
        {1433 + 16 * 154, 155},     // room record 155
        {1433 + 16 * 154 + 14, 4},  //   its exit down: (155 + 5) % 156
    };
    for (const Word& w : words) EXPECT_EQ(word_at(b, w.at), w.value) << "at " << w.at;
    EXPECT_EQ(b[627], 1) << "takeable flag 1";
    EXPECT_EQ(b[627 + 299], 0) << "takeable flag 300";

    const unsigned sum = std::accumulate(b.begin(), b.begin() + 3913, 0u);
    EXPECT_EQ(b[3913], sum % 256);
    EXPECT_TRUE(save_file_intact(b));
}

TEST(SavedGameFile, ReadsBackWhatWasWritten)
{
    SavedGame g = sample();
    g.name = std::string(22, '\xA0');  // 22 characters, the most a name holds
    const SaveFileBytes b = encode_saved_game(g);
    const auto back = decode_saved_game(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, g);
}

TEST(SavedGameFile, OverlongNamesKeepTwentyTwoCharacters)
{
    SavedGame g = sample();
    g.name = std::string(30, 'x');
    SaveFileBytes b = encode_saved_game(g);
    EXPECT_EQ(b[0], 22);
    b[0] = 255;  // a length byte beyond the field: the name stops at the field's end
    EXPECT_EQ(decode_saved_game(b)->name, std::string(22, 'x'));
}

TEST(SavedGameFile, AShortFileIsNotWhole)
{
    const SaveFileBytes b = encode_saved_game(sample());
    const std::span<const std::uint8_t> all(b);
    EXPECT_FALSE(save_file_intact(all.first(3913)));
    EXPECT_FALSE(decode_saved_game(all.first(3913)));
    EXPECT_FALSE(save_file_intact({}));
}

}  // namespace
