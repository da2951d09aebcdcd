#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "game/screens/pixel_blocks.h"
#include "platform/headless/headless_pc.h"

namespace {

// A 3 x 2 block with a zero in its middle column.
constexpr std::array<std::uint8_t, 10> kBlock = {3, 0, 2, 0, 7, 0, 9, 5, 0, 6};

struct PutCase {
    const char* name;
    bool transparent;
    std::array<std::uint8_t, 6> expect;  // the 3 x 2 screen pixels afterwards, over a screen of 1s
};
void PrintTo(const PutCase& c, std::ostream* os) { *os << c.name; }

class PutBlock : public ::testing::TestWithParam<PutCase> {};

TEST_P(PutBlock, WritesRowByRowFromXY)
{
    marvo::HeadlessPc pc;
    pc.vga.frame.fill(1);
    if (GetParam().transparent)
        marvo::put_block_transparent(pc, 10, 20, 3, 2, kBlock);
    else
        marvo::put_block_opaque(pc, 10, 20, 3, 2, kBlock);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pc.vga.pixel(10 + i % 3, 20 + i / 3), GetParam().expect[static_cast<std::size_t>(i)]) << i;
    // Nothing beside the block changed.
    EXPECT_EQ(pc.vga.pixel(9, 20), 1);
    EXPECT_EQ(pc.vga.pixel(13, 20), 1);
    EXPECT_EQ(pc.vga.pixel(10, 22), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PutBlock,
                         ::testing::Values(PutCase{"Transparent", true, {7, 1, 9, 5, 1, 6}},
                                           PutCase{"Opaque", false, {7, 0, 9, 5, 0, 6}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GetBlock, ReadsWhatPutOpaqueWrote)
{
    marvo::HeadlessPc pc;
    marvo::put_block_opaque(pc, 317, 198, 3, 2, kBlock);
    std::array<std::uint8_t, 10> back{3, 0, 2, 0};
    marvo::get_block(pc, 317, 198, 3, 2, back);
    EXPECT_EQ(back, kBlock);
}

TEST(Blocks, StayInsideTheScreenAndTheBlock)
{
    marvo::HeadlessPc pc;
    pc.vga.frame.fill(1);
    // Rows that fall below the last screen row are dropped, not wrapped to the top.
    marvo::put_block_opaque(pc, 0, 199, 3, 2, kBlock);
    EXPECT_EQ(pc.vga.pixel(0, 199), 7);
    EXPECT_EQ(pc.vga.pixel(0, 0), 1);
    // A block shorter than width x height gives only the pixels it has.
    const std::array<std::uint8_t, 6> short_block = {3, 0, 2, 0, 4, 4};
    marvo::put_block_opaque(pc, 50, 50, 3, 2, short_block);
    EXPECT_EQ(pc.vga.pixel(51, 50), 4);
    EXPECT_EQ(pc.vga.pixel(52, 50), 1);
    std::array<std::uint8_t, 5> small{};
    marvo::get_block(pc, 50, 50, 3, 2, small);
    EXPECT_EQ(small[4], 4);
}

TEST(TurnPaletteGrey, MeanRoundedDownAndAGreyStaysAsItIs)
{
    marvo::PaletteBlock p{};
    const std::array<std::uint8_t, 12> entries = {63, 0, 0, 10, 20, 31, 63, 63, 62, 5, 5, 5};
    std::copy(entries.begin(), entries.end(), p.begin());
    marvo::turn_palette_grey(p);
    const std::array<std::uint8_t, 12> grey = {21, 21, 21, 20, 20, 20, 62, 62, 62, 5, 5, 5};
    EXPECT_TRUE(std::equal(grey.begin(), grey.end(), p.begin()));
    const marvo::PaletteBlock once = p;
    marvo::turn_palette_grey(p);
    EXPECT_EQ(p, once);
}

}  // namespace
