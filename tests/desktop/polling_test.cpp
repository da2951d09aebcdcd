// The polling discipline both machines share, as the desktop machine relies on it: polls
// that find nothing only cost time when a program polls in a tight loop, never when it
// polls once a frame or between delays.
#include <gtest/gtest.h>

#include "platform/headless/headless_pc.h"

namespace marvo {
namespace {

TEST(PollingDiscipline, OnePollAFrameDoesNotSlowAFrameLoop)
{
    HeadlessPc pc;
    // An animation: wait for the retrace, then look at the keyboard once.
    for (int frame = 0; frame < 700; ++frame) {
        while (pc.port_3da() & 8) {}
        while (!(pc.port_3da() & 8)) {}
        ASSERT_FALSE(pc.key_waiting());
        pc.port_60();
    }
    EXPECT_NEAR(static_cast<double>(pc.clock_us()), 700 * 1e6 / 70.086, 2000.0);
}

TEST(PollingDiscipline, PollsBetweenDelaysCostNothing)
{
    HeadlessPc pc;
    for (int i = 0; i < 100; ++i) {
        pc.delay(10);
        ASSERT_FALSE(pc.key_waiting());
    }
    EXPECT_EQ(pc.clock_us(), 1'000'000u);
}

TEST(PollingDiscipline, ATightLoopSleepsToTheRetrace)
{
    HeadlessPc pc;
    for (int i = 0; i < 900; ++i) pc.key_waiting();
    // Nine polls a retrace period: a hundred periods.
    EXPECT_NEAR(static_cast<double>(pc.clock_us()), 100 * 1e6 / 70.086, 15'000.0);
}

}  // namespace
}  // namespace marvo
