// An idle program costs nothing: while it waits on input alone and the screen shown is
// the screen drawn, the desktop machine sleeps until the host sends something. Waits
// that keep time still sleep only to the next retrace or the end of the delay.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/desktop/desktop_pc.h"
#include "platform/headless/headless_pc.h"

namespace marvo {
namespace {

// Types "a" into the machine's window from another thread after `after`.
class LateTyping {
public:
    explicit LateTyping(std::chrono::milliseconds after)
        : thread_([after] {
              std::this_thread::sleep_for(after);
              SDL_Event e{};
              e.type = SDL_TEXTINPUT;
              std::strcpy(e.text.text, "a");
              SDL_PushEvent(&e);
          })
    {}
    ~LateTyping() { thread_.join(); }
    LateTyping(const LateTyping&) = delete;
    LateTyping& operator=(const LateTyping&) = delete;

private:
    std::thread thread_;
};

class IdleDesktop : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    static double seconds_since(std::chrono::steady_clock::time_point t)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    }
};

TEST_F(IdleDesktop, ABlockedKeyReadOnAStillScreenWakesOnlyForTheKey)
{
    DesktopPc pc("idle");
    pc.vga.set_register(1, 63, 40, 10);
    for (int x = 0; x < 320; ++x) pc.vga.pixel(x, 100) = 1;
    const auto start = std::chrono::steady_clock::now();
    std::uint8_t key = 0;
    {
        LateTyping typing(std::chrono::milliseconds(1000));
        key = pc.read_key();
    }
    EXPECT_EQ(key, 'a');
    EXPECT_GE(seconds_since(start), 0.9);
    // The changed screen is shown at once, before the sleep; then only the key wakes it.
    EXPECT_EQ(pc.pictures_shown(), 1u);
    EXPECT_LE(pc.wakeups(), 1u);
}

TEST_F(IdleDesktop, ALoopThatOnlyAsksForKeysSleepsUntilTheKey)
{
    DesktopPc pc("idle");
    const auto start = std::chrono::steady_clock::now();
    {
        LateTyping typing(std::chrono::milliseconds(1000));
        while (!pc.key_waiting()) {}
    }
    EXPECT_GE(seconds_since(start), 0.9);
    // A few sleeps to the next retrace while the loop starts, then the key's.
    EXPECT_LE(pc.wakeups(), 4u);
    EXPECT_EQ(pc.read_key(), 'a');
}

TEST_F(IdleDesktop, ADrawingMadeWhileBlockedIsShownWithoutWaitingForAKey)
{
    DesktopPc pc("idle");
    // Drawn just after a picture, in the same retrace: the sleep may last only to the next one.
    pc.vga.pixel(5, 5) = 7;
    pc.delay(1);
    pc.vga.pixel(6, 5) = 7;
    {
        LateTyping typing(std::chrono::milliseconds(300));
        pc.read_key();
    }
    EXPECT_EQ(pc.pictures_shown(), 2u);
}

// The decision itself, on the headless machine whose clock is virtual: which sleeps a
// program's loop asks of the machine.
class WatchedPc : public HeadlessPc {
public:
    int host_waits = 0;

protected:
    void wait_host_events() override
    {
        ++host_waits;
        HeadlessPc::wait_host_events();
    }
};

TEST(IdleDecision, OnlyLoopsWithNothingTimedInThemWaitForTheHost)
{
    struct Case {
        const char* loop;
        void (*pass)(Pc&);
        bool waits_for_host;
    };
    const Case cases[] = {
        {"keys only", [](Pc& pc) { pc.key_waiting(); }, true},
        {"scan codes only", [](Pc& pc) { pc.port_60(); }, true},
        {"keys between delays",
         [](Pc& pc) {
             pc.delay(1);
             for (int i = 0; i < 20; ++i) pc.key_waiting();
         },
         false},
        {"keys and the retrace bit",
         [](Pc& pc) {
             pc.port_3da();
             for (int i = 0; i < 20; ++i) pc.key_waiting();
         },
         false},
    };
    for (const Case& c : cases) {
        WatchedPc pc;
        for (int i = 0; i < 200; ++i) c.pass(pc);
        EXPECT_EQ(pc.host_waits > 0, c.waits_for_host) << c.loop;
    }
}

// A tap's press and release come together; the press reads as down for a while and is then
// let go by the clock alone. A loop that only reads the mouse waits for the release without
// waiting for the host, which would have nothing more to say.
TEST(IdleDecision, AQuickClickIsLetGoWithoutAWaitForTheHost)
{
    WatchedPc pc;
    pc.set_buttons(1);
    pc.set_buttons(0);
    std::vector<std::uint16_t> seen;
    for (int i = 0; i < 400 && (seen.empty() || seen.back() != 0); ++i) {
        MouseRegs r{3, 0, 0, 0};
        pc.int33(r);
        if (seen.empty() || seen.back() != r.bx) seen.push_back(r.bx);
    }
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 0}));
    EXPECT_EQ(pc.host_waits, 0);
}

TEST(IdleDecision, TheHeadlessClockRunsAsBeforeWhileALoopWaitsOnKeys)
{
    HeadlessPc pc;
    for (int i = 0; i < 900; ++i) pc.key_waiting();
    EXPECT_NEAR(static_cast<double>(pc.clock_us()), 100 * 1e6 / 70.086, 15'000.0);
}

}  // namespace
}  // namespace marvo
