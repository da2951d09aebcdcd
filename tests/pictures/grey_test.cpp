// The grey palette of a mono monitor.
#include <gtest/gtest.h>

#include "game/graphics/grey.h"

namespace {

using namespace marvo;

TEST(GreyLevel, TheGamesWeightingOfRedGreenAndBlue)
{
    struct Case {
        unsigned index;
        std::uint8_t r, g, b;
        std::uint8_t level;
    } cases[] = {
        {10, 63, 0, 0, 22},                           // red alone
        {10, 0, 0, 63, 26},                           // blue alone gets the stronger share
        {10, 40, 40, 40, 40},                         // a grey keeps 80 %, brightened back by a quarter
        {10, 63, 63, 63, 62},  {10, 63, 63, 40, 63},  // brightened past 63: held at 63
        {10, 0, 0, 3, 1},      {10, 1, 0, 0, 0},      {240, 40, 40, 40, 32},  // interface colours are not brightened
        {233, 40, 40, 40, 40}, {234, 40, 40, 40, 32}, {255, 63, 63, 40, 56}, {10, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grey_level(c.index, c.r, c.g, c.b), c.level)
            << c.index << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(GreyPalette, EveryEntryBecomesItsLevelInAllThreeComponents)
{
    PaletteBlock p{};
    p[3 * 5] = 63;        // entry 5 red
    p[3 * 240 + 0] = 40;  // entry 240 grey
    p[3 * 240 + 1] = 40;
    p[3 * 240 + 2] = 40;
    p[3 * 7 + 2] = 63;  // entry 7 blue
    grey_palette(p);
    for (int k = 0; k < 256; ++k) {
        const int want = k == 5 ? 22 : k == 240 ? 32 : k == 7 ? 26 : 0;
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p[3 * k + c], want) << k;
    }
}

}  // namespace
