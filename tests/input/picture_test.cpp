// The built-in pictures of the play screen, and picc, which builds them from text art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/data/pictures.h"
#include "tests/support/process.h"
#include "tests/support/read_text.h"

namespace {

// A view of a picture block: width and height as 16-bit numbers, low byte first, then one byte per
// pixel, row by row. It does not own the bytes and checks no range, so x and y must lie inside the
// picture.
struct Image {
    std::span<const std::uint8_t> block;
    int w() const { return block[0] | block[1] << 8; }
    int h() const { return block[2] | block[3] << 8; }
    // For a picture 3 wide, pixel (1, 1) is byte 4 + 1 * 3 + 1 = 8.
    std::uint8_t at(int x, int y) const { return block[4 + static_cast<std::size_t>(y * w() + x)]; }
};

TEST(Pictures, ScrollBarLayout)
{
    Image bar{marvo::assets::scroll_bar_image()}, thumb{marvo::assets::scroll_thumb_image()};
    ASSERT_EQ(bar.w(), 13);
    ASSERT_EQ(bar.h(), 51);
    // 4 header bytes and 13 * 51 = 663 pixels make 667, so the block has nothing missing and
    // nothing after its last row.
    ASSERT_EQ(bar.block.size(), 4u + 13 * 51);
    const std::set<int> allowed = {0, 240, 241, 242, 243, 245, 248};
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_TRUE(allowed.count(bar.at(x, y))) << x << "," << y;
    // Rows 12 and 38 part the bar into the up button (rows 0-11), the track (13-37) and the down
    // button (39-50).
    for (int x = 0; x < 13; ++x) {
        EXPECT_EQ(bar.at(x, 12), 0) << "black row under the up button";
        EXPECT_EQ(bar.at(x, 38), 0) << "black row above the down button";
    }
    // The track shows the thumb at the top of its black inside (columns 2-10, rows 15-35).
    for (int y = 15; y <= 35; ++y)
        for (int x = 2; x <= 10; ++x) EXPECT_EQ(bar.at(x, y), y <= 23 ? thumb.at(x - 2, y - 15) : 0) << x << "," << y;
    // The buttons and the track are framed; their insides are not black all over (the arrows).
    for (auto [top, bottom] : {std::pair{0, 11}, {13, 37}, {39, 50}}) {
        EXPECT_NE(bar.at(0, top), 0);
        EXPECT_NE(bar.at(12, bottom), 0);
    }
    // Counts the lit pixels inside each button. The down button starts 39 rows below the up
    // button, so y + 39 is the same place in it, and an arrow turned upside down must give the
    // same count.
    int up = 0, down = 0;
    for (int x = 2; x <= 10; ++x)
        for (int y = 2; y <= 9; ++y) {
            up += bar.at(x, y) != 0;
            down += bar.at(x, y + 39) != 0;
        }
    EXPECT_GT(up, 10);
    EXPECT_EQ(up, down);
    // Column 6 is the middle of 13. The up arrow's row 3 mirrors within the 12 rows of a button to
    // 11 - 3 = 8, which is row 39 + 8 = 47 in the bar.
    EXPECT_GT(bar.at(6, 3), 0) << "the up arrow's point is at the top";
    EXPECT_GT(bar.at(6, 47), 0) << "the down arrow's point is at the bottom";
}

TEST(Pictures, ThumbIsShadedFromItsBorderToItsCentre)
{
    Image thumb{marvo::assets::scroll_thumb_image()};
    ASSERT_EQ(thumb.w(), 9);
    ASSERT_EQ(thumb.h(), 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // ring is the distance to the nearest edge. (0, 4) gives 0 and so 241, (1, 5) gives 1
            // and so 242, and the centre (4, 4) gives 4, which like 2 and 3 is drawn in 243.
            int ring = std::min(std::min(x, y), std::min(8 - x, 8 - y));
            EXPECT_EQ(thumb.at(x, y), ring == 0 ? 241 : ring == 1 ? 242 : 243) << x << "," << y;
        }
}

// picc on a small piece of art, expected to be 3 x 2 with indices 0 and 238-251.
test_support::ProcessResult picc(const std::string& art, const std::string& size = "3x2")
{
    // The test's name is part of the directory, so different tests do not write over each other's
    // art.
    auto dir = std::filesystem::temp_directory_path() /
               ("marvo-picc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    // The stream is a temporary and closes at the end of this statement, so the art is fully on
    // disk before picc starts.
    std::ofstream(dir / "art.pic") << art;
    auto r = test_support::run_with_input(std::string(MARVO_PICC) + " " + (dir / "out.cpp").string() + " demo_image " +
                                              (dir / "art.pic").string() + " " + size + " 0,238-251",
                                          "");
    // After a success, out holds the generated source in place of what picc printed. It has to be
    // read before the directory is removed; after a failure the caller looks at err.
    if (r.status == 0) r.out = test_support::read_text(dir / "out.cpp");
    std::filesystem::remove_all(dir);
    return r;
}

// key ties a character to a colour index, and at gives the place where the rows below it start.
// The output opens with the size, 3 and 2 as two bytes each, and the rows follow: .x. becomes 0,
// 250, 0 and x.x becomes 250, 0, 250.
TEST(Picc, BuildsTheImageBlock)
{
    auto r = picc("# a comment\nkey . 0\nkey x 250\nat 0 0\n.x.\nx.x\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("3, 0, 2, 0,\n    0, 250, 0, 250, 0, 250,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("std::span<const std::uint8_t> demo_image()"), std::string::npos);
}

TEST(Picc, FillAndBlocksAtAPlace)
{
    // fill sets all six pixels to 0, then the one-character block at (2, 1) overwrites pixel 1 * 3
    // + 2 = 5, the last.
    auto r = picc("key . 0\nkey x 238\nfill .\nat 2 1\nx\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("0, 0, 0, 0, 0, 238,"), std::string::npos) << r.out;
}

TEST(Picc, AKeepCharacterLeavesWhatIsUnderIt)
{
    // With everything filled to 238, only the dots change a pixel: -.- gives 238, 0, 238 and ..-
    // gives 0, 0, 238.
    auto r = picc("key . 0\nkey x 238\nkey - keep\nfill x\nat 0 0\n-.-\n..-\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("3, 0, 2, 0,\n    238, 0, 238, 0, 0, 238,"), std::string::npos) << r.out;
}

TEST(Picc, RefusesArtThatBreaksTheRules)
{
    struct Case {
        const char* what;
        std::string art;
        std::string size;
        std::string reason;
    };
    const Case cases[] = {
        {"too narrow for its size", "key . 0\nat 0 0\n..\n..\n", "3x2", "art.pic:4: pixel (2, 0) is not drawn"},
        {"too few rows", "key . 0\nat 0 0\n...\n", "3x2", "pixel (0, 1) is not drawn"},
        {"a row too many", "key . 0\nat 0 0\n...\n...\n...\n", "3x2", "art.pic:5: row below the picture's 2 rows"},
        {"a row too wide", "key . 0\nat 0 0\n....\n...\n", "3x2", "art.pic:3: row runs past the picture's 3 columns"},
        {"an index it may not use", "key . 0\nkey r 12\nat 0 0\n...\n...\n", "3x2",
         "art.pic:2: index 12 may not be used"},
        {"a character without a key", "key . 0\nat 0 0\n.?.\n...\n", "3x2", "art.pic:3: character '?' has no key"},
        {"an unknown directive", "colour . 0\n", "3x2", "unknown directive 'colour'"},
        {"a block outside", "key . 0\nat 5 0\n.\n", "3x2", "block starts outside the picture"},
        {"a bad size", "key . 0\nat 0 0\n...\n...\n", "3by2", "size must be WIDTHxHEIGHT"},
        {"a shape in a keep character", "key . 0\nkey - keep\nfill .\nbox 0 0 1 1 -\n", "3x2",
         "art.pic:4: '-' keeps what is there"},
        {"nothing under a keep character", "key - keep\nat 0 0\n---\n---\n", "3x2", "pixel (0, 0) is not drawn"},
    };
    for (const Case& c : cases) {
        auto r = picc(c.art, c.size);
        EXPECT_EQ(r.status, 1) << c.what;
        // The reason is searched for inside the message, which may hold other text such as the
        // directory in front of art.pic.
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
    }
}

}  // namespace
