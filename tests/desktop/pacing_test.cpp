// The desktop machine's sleeps on a clock of the test's own: time passes only in the host's
// sleeps (and where the test says the program worked), so the pacing is checked exactly.
// A short delay lets the program run on and is slept at the next wait, in one sleep with
// the wait for the retrace; the program sees the same retraces, clock and pictures as if
// every delay had been slept at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/desktop/desktop_pc.h"

namespace marvo {
namespace {

class FakeClockPc : public DesktopPc {
public:
    FakeClockPc() : DesktopPc("t") {}

    struct Sleep {
        std::uint64_t from, to;
        std::uint64_t pictures;  // shown when the sleep began
    };
    std::uint64_t t = 0;  // the host's clock
    std::vector<Sleep> sleeps;

    // When retrace period `k` begins, as the machine counts them.
    static std::uint64_t retrace(std::uint64_t k) { return k == 0 ? 0 : next_retrace_us(retrace(k - 1)); }
    // A moment inside period `k`, `us` after its start.
    static std::uint64_t in_period(std::uint64_t k, std::uint64_t us) { return retrace(k) + us; }

protected:
    std::uint64_t now_us() const override { return t; }
    void sleep_host(std::uint64_t wake_us) override
    {
        if (wake_us == kUntilHostEvent) {
            ADD_FAILURE() << "a sleep with no end at " << t;
            throw ProgramExit{1};
        }
        sleeps.push_back(Sleep{t, wake_us, pictures_shown()});
        t = std::max(t, wake_us);
    }
};

class Pacing : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

// Graphics on, and the window's first, black picture shown at once, at the clock's start.
void start_graphics(FakeClockPc& pc)
{
    pc.set_video_mode(Pc::kGraphicsMode);
    pc.delay(0);
    ASSERT_EQ(pc.pictures_shown(), 1u);
    ASSERT_TRUE(pc.sleeps.empty());
}

void wait_for_retrace(Pc& pc)
{
    while ((pc.port_3da() & 8) == 0) {}
}

std::uint16_t read_mouse(Pc& pc)
{
    MouseRegs r{3, 0, 0, 0};
    pc.int33(r);
    return r.bx;
}

// The pointer's loop at rest: wait for the retrace, draw the cross in a new colour, pause
// 2 ms, read the mouse and the keys. One sleep a retrace, ending on the retrace; every
// picture shown right after its retrace, as the cross is drawn.
TEST_F(Pacing, ThePointerAtRestSleepsOnceARetraceAndKeepsItsPace)
{
    FakeClockPc pc;
    pc.vga.set_register(1, 63, 63, 63);
    start_graphics(pc);
    pc.t = FakeClockPc::in_period(1, 3000);
    std::uint8_t colour = 0;
    constexpr std::size_t kPasses = 70;
    std::vector<std::uint64_t> seen;  // the host's clock when each retrace was seen
    for (std::size_t pass = 0; pass < kPasses; ++pass) {
        read_mouse(pc);
        wait_for_retrace(pc);
        seen.push_back(pc.t);
        const std::uint64_t pictures = pc.pictures_shown();
        pc.t += 80;  // drawing the cross
        pc.vga.pixel(160, 100) = ++colour;
        pc.delay(2);
        EXPECT_EQ(pc.pictures_shown(), pictures + 1) << "pass " << pass;
        read_mouse(pc);
        EXPECT_FALSE(pc.key_waiting());
    }
    ASSERT_EQ(pc.sleeps.size(), kPasses);
    for (std::size_t i = 0; i < kPasses; ++i) {
        EXPECT_EQ(seen[i], FakeClockPc::retrace(i + 2)) << "retrace " << i;
        EXPECT_EQ(pc.sleeps[i].to, seen[i]) << "sleep " << i;
    }
}

// Just after a retrace whose picture was shown, the program pauses 2 ms and then does one
// thing: what needs the time to have passed sleeps it first; a poll is answered as of the
// pause's end and the sleep stays owed.
TEST_F(Pacing, WhatObservesTheTimeSleepsTheOwedDelayFirst)
{
    struct Case {
        const char* action;
        std::function<std::uint64_t(FakeClockPc&)> act;  // what the program got back
        std::uint64_t got;
        bool slept;  // the host's clock stands at the pause's end or later
    };
    const std::uint64_t start = FakeClockPc::in_period(3, 100), end = start + 2000;
    const Case cases[] = {
        {"the clock", [](FakeClockPc& pc) { return pc.clock_us(); }, end, true},
        {"another delay",
         [](FakeClockPc& pc) {
             pc.delay(3);
             return pc.t;
         },
         end, true},
        {"a delay of a retrace or more",
         [](FakeClockPc& pc) {
             pc.delay(20);
             return pc.t;
         },
         end + 20'000, true},
        {"the speaker",
         [](FakeClockPc& pc) {
             pc.nosound();
             return std::uint64_t{0};
         },
         0, true},
        {"the keys", [](FakeClockPc& pc) { return std::uint64_t{pc.key_waiting()}; }, 0, false},
        // As after DOS: the release of the Enter that started the program.
        {"the last scan code", [](FakeClockPc& pc) { return std::uint64_t{pc.port_60()}; }, 0x9C, false},
        {"the mouse", [](FakeClockPc& pc) { return std::uint64_t{read_mouse(pc)}; }, 0, false},
        // At the pause's end the retrace is over: the bit is clear, and no sleep to see that.
        {"the retrace bit", [](FakeClockPc& pc) { return std::uint64_t{pc.port_3da()}; }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        FakeClockPc pc;
        start_graphics(pc);
        pc.t = start;
        pc.vga.pixel(1, 1) = 5;
        pc.delay(2);
        ASSERT_EQ(pc.t, start);
        const std::uint64_t shown = pc.pictures_shown();
        EXPECT_EQ(shown, 2u);  // the first picture, and the pixel's
        EXPECT_EQ(c.act(pc), c.got);
        if (c.slept)
            EXPECT_GE(pc.t, end);
        else
            EXPECT_EQ(pc.t, start);
        EXPECT_EQ(pc.pictures_shown(), shown);
    }
}

// The retrace bit goes by the program's time: a pause that ends inside the next retrace
// sees it set at once, and the cross drawn then shows no earlier than the pause's end.
TEST_F(Pacing, APauseIntoTheNextRetraceSeesItWhenThePauseEnds)
{
    FakeClockPc pc;
    start_graphics(pc);
    const std::uint64_t next = FakeClockPc::retrace(5);
    pc.t = next - 1500;
    pc.delay(2);  // ends 500 us into the retrace
    EXPECT_EQ(pc.port_3da() & 8, 8);
    EXPECT_EQ(pc.t, next - 1500);
    const std::uint64_t shown = pc.pictures_shown();
    pc.vga.pixel(2, 2) = 9;
    pc.delay(2);
    EXPECT_EQ(pc.pictures_shown(), shown + 1);
    ASSERT_FALSE(pc.sleeps.empty());
    EXPECT_EQ(pc.sleeps.back().to, next + 500);
    EXPECT_EQ(pc.t, next + 500);
}

// Drawn while the sleep is owed, in a period that has shown no picture yet: nothing shows
// while the program runs on, and the next wait sleeps the pause out first and shows it
// then, as it would have at the end of a pause slept at once.
TEST_F(Pacing, ADrawingMadeDuringAnOwedSleepShowsWhenItEnds)
{
    FakeClockPc pc;
    start_graphics(pc);
    const std::uint64_t start = FakeClockPc::in_period(4, 200);
    pc.t = start;
    const std::uint64_t shown = pc.pictures_shown();
    pc.delay(5);  // nothing new to show
    pc.vga.pixel(3, 3) = 7;
    read_mouse(pc);
    pc.key_waiting();
    EXPECT_EQ(pc.pictures_shown(), shown);
    wait_for_retrace(pc);
    ASSERT_EQ(pc.sleeps.size(), 2u);
    EXPECT_EQ(pc.sleeps[0].to, start + 5000);
    EXPECT_EQ(pc.sleeps[1].from, start + 5000);
    EXPECT_EQ(pc.sleeps[1].pictures, shown + 1);
    EXPECT_EQ(pc.sleeps[1].to, FakeClockPc::retrace(5));
}

}  // namespace
}  // namespace marvo
