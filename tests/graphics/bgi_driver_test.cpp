/*
 * Checks that the VGA256 driver file the game makes passes the game's own check, that damage to it
 * is found, and that the CRC-32 is the standard one.
 */
#include <gtest/gtest.h>

#include "game/graphics/bgi_driver.h"

using namespace marvo;

TEST(BgiDriver, TheFileWeWriteIsSoundAndDescribesTheMode)
{
    auto b = make_vga256_driver();
    EXPECT_EQ(b.size(), kBgiDriverSize);
    BgiDriverInfo info;
    ASSERT_EQ(check_bgi_driver(b, &info), BgiDriverProblem::None);
    EXPECT_EQ(info.name, "VGA256");
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 200);
    EXPECT_EQ(info.colours, 256);
}

TEST(BgiDriver, EveryDamageIsNoticed)
{
    auto good = make_vga256_driver();
    EXPECT_EQ(check_bgi_driver(std::span(good).first(63)), BgiDriverProblem::TooShort);
    EXPECT_EQ(check_bgi_driver({}), BgiDriverProblem::TooShort);
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto bad = good;
        // One bit is flipped in a fresh copy at each offset, so no byte of the file may go
        // unchecked.
        bad[i] ^= 0x10;
        EXPECT_NE(check_bgi_driver(bad), BgiDriverProblem::None) << "byte " << i;
    }
}

TEST(BgiDriver, Crc32OfAKnownText)
{
    const std::string s = "123456789";
    // 0xCBF43926 is the well-known CRC-32 check value for these nine digits.
    EXPECT_EQ(crc32(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())), 0xCBF43926u);
}
