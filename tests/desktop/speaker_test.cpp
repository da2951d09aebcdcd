#include "platform/desktop/speaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace marvo::desktop {
namespace {

TEST(SquareWave, HalfHighHalfLowAtTheTonesPeriod)
{
    std::vector<std::int16_t> s(200);
    double phase = 0;
    Speaker::square_wave(s.data(), 200, 441, 44100, phase);  // a period of 100 samples
    for (int i = 0; i < 200; ++i) {
        if (i % 100 < 50) EXPECT_GT(s[i], 0) << i;
        else EXPECT_LT(s[i], 0) << i;
    }
    EXPECT_EQ(s[0], -s[50]);
}

TEST(SquareWave, CarriesOnAcrossBuffersWithoutASeam)
{
    std::vector<std::int16_t> whole(1000), parts(1000);
    double p1 = 0, p2 = 0;
    Speaker::square_wave(whole.data(), 1000, 523, 48000, p1);
    Speaker::square_wave(parts.data(), 333, 523, 48000, p2);
    Speaker::square_wave(parts.data() + 333, 667, 523, 48000, p2);
    EXPECT_EQ(whole, parts);
}

TEST(SquareWave, NoToneIsSilence)
{
    std::vector<std::int16_t> s(64, 123);
    double phase = 0.3;
    Speaker::square_wave(s.data(), 64, 0, 44100, phase);
    EXPECT_EQ(s, std::vector<std::int16_t>(64, 0));
}

}  // namespace
}  // namespace marvo::desktop
