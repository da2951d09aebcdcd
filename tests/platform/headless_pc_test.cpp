#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/headless/headless_pc.h"
#include "platform/keys.h"
#include "platform/screenshot.h"
#include "tests/support/temp_dir.h"

using namespace marvo;

namespace {

HeadlessPc with_events(const char* list)
{
    HeadlessPc pc;
    pc.set_events(parse_event_list(list));
    return pc;
}

}  // namespace

TEST(HeadlessPc, EventsComeOneAtATimeAtLeastFiftyMillisecondsApart)
{
    HeadlessPc pc = with_events("key a\nkey b\nkey c\n");
    std::vector<std::uint64_t> at;
    std::string got;
    while (got.size() < 3) {
        if (pc.key_waiting()) {
            got += static_cast<char>(pc.read_key());
            at.push_back(pc.clock_us());
        }
    }
    EXPECT_EQ(got, "abc");
    EXPECT_GE(at[1] - at[0], HeadlessPc::kEventGapUs);
    EXPECT_GE(at[2] - at[1], HeadlessPc::kEventGapUs);
    EXPECT_LT(at[2] - at[1], HeadlessPc::kEventGapUs + 20'000) << "no long idle gaps between due events";
}

TEST(HeadlessPc, WaitDelaysTheNextEvent)
{
    HeadlessPc pc = with_events("wait 1000\nkey x\n");
    EXPECT_EQ(pc.read_key(), 'x');
    EXPECT_GE(pc.clock_us(), 1'000'000u);
    EXPECT_LT(pc.clock_us(), 1'050'000u);
}

TEST(HeadlessPc, ABlockingReadAfterTheLastEventEndsTheRun)
{
    HeadlessPc pc = with_events("key Up\n");
    EXPECT_EQ(pc.read_key(), 0);
    EXPECT_EQ(pc.read_key(), scan::Up);
    try {
        pc.read_key();
        FAIL() << "read_key returned with no events left";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, HeadlessPc::kEventsExhausted);
    }
}

TEST(HeadlessPc, PollingWithoutEventsEndsAfterTheGraceTime)
{
    HeadlessPc pc = with_events("key a\n");
    pc.read_key();
    try {
        for (;;) pc.key_waiting();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, HeadlessPc::kEventsExhausted);
    }
    EXPECT_GE(pc.clock_us(), HeadlessPc::kGraceUs);
    EXPECT_LT(pc.clock_us(), HeadlessPc::kGraceUs + 1'000'000);
}

TEST(HeadlessPc, IdlePollingSleepsUntilTheNextRetrace)
{
    HeadlessPc pc;
    // A loop that polls and finds nothing must move the clock (it would spin otherwise).
    for (int i = 0; i < 1000; ++i) pc.key_waiting();
    EXPECT_GT(pc.clock_us(), 50 * 14'000u);
    EXPECT_LT(pc.clock_us(), 200 * 14'300u);
}

TEST(HeadlessPc, RetraceBitPacesAtSeventyHertz)
{
    HeadlessPc pc;
    // Seventy waits for the start of a retrace take one second.
    for (int i = 0; i < 70; ++i) {
        while (pc.port_3da() & 8) {}
        while (!(pc.port_3da() & 8)) {}
    }
    EXPECT_NEAR(static_cast<double>(pc.clock_us()), 70 * 1e6 / 70.086, 2000.0);
}

TEST(HeadlessPc, AWaitForTheNextRetraceBegunBetweenTwoRetracesTakesOnlyTheRestOfTheFrame)
{
    HeadlessPc pc;
    auto wait_retrace_start = [&] {
        while (pc.port_3da() & 8) {}
        while (!(pc.port_3da() & 8)) {}
    };
    // Work that outlasts the retrace (decoding a frame of the logo, say) between the waits:
    // the bit is clear when the next wait begins, and that wait ends at the very next retrace.
    for (unsigned work_ms : {1u, 5u, 12u}) {
        SCOPED_TRACE(work_ms);
        wait_retrace_start();
        const std::uint64_t start = pc.clock_us();
        pc.delay(work_ms);
        wait_retrace_start();
        EXPECT_NEAR(static_cast<double>(pc.clock_us() - start), 1e6 / 70.086, 100.0);
    }
}

TEST(HeadlessPc, KeysShowOnPortSixtyAndAreReleased)
{
    HeadlessPc pc = with_events("key Esc\n");
    ASSERT_EQ(pc.read_key(), 27);
    EXPECT_EQ(pc.port_60(), scan::Esc) << "pressed";
    pc.delay(100);
    EXPECT_EQ(pc.port_60(), scan::Esc | 0x80) << "released";
}

TEST(HeadlessPc, MouseEventsMoveTheDriverAndAClickHoldsTheButton)
{
    HeadlessPc pc = with_events("click 100 50\n");
    MouseRegs r{3, 0, 0, 0};
    std::uint64_t pressed_at = 0, released_at = 0;
    for (int i = 0; i < 200 && released_at == 0; ++i) {
        r = MouseRegs{3, 0, 0, 0};
        pc.int33(r);
        if (r.bx == 1 && pressed_at == 0) pressed_at = pc.clock_us();
        if (r.bx == 0 && pressed_at != 0) released_at = pc.clock_us();
    }
    EXPECT_EQ(r.cx, 200);
    EXPECT_EQ(r.dx, 50);
    ASSERT_NE(pressed_at, 0u);
    EXPECT_GE(released_at - pressed_at, 80'000u);
    EXPECT_LT(released_at - pressed_at, 110'000u);
}

// A press and its release that come between two readings: the program still sees the
// button go down (on every reading for a short while, so each reading of one pass of a loop
// sees it), then come up; a key pressed and let go between two looks at port 60h is still
// seen going down once.
TEST(HeadlessPc, AQuickClickOrKeyIsSeenPressedBeforeItsRelease)
{
    HeadlessPc pc = with_events("quick-click 100 50\nquick-key Esc\n");
    // Readings 2 ms apart, as one pass of a loop reads the pointer and then the sample.
    std::vector<std::uint16_t> seen;
    for (int i = 0; i < 200; ++i) {
        MouseRegs r{3, 0, 0, 0};
        pc.int33(r);
        if (seen.empty() || seen.back() != r.bx || r.bx != 0) seen.push_back(r.bx);
        pc.delay(2);
    }
    const auto first = std::find(seen.begin(), seen.end(), 1);
    ASSERT_NE(first, seen.end()) << "the quick click was never seen";
    EXPECT_GE(std::count(seen.begin(), seen.end(), 1), 2) << "every reading of one pass sees it";
    EXPECT_EQ(seen.back(), 0) << "and it is let go";
    std::uint8_t down = 0;
    for (int i = 0; i < 200 && down != scan::Esc; ++i) {
        down = pc.port_60();
        pc.delay(2);
    }
    EXPECT_EQ(down, scan::Esc) << "the quick key goes down";
    EXPECT_EQ(pc.port_60(), scan::Esc | 0x80) << "and then up";
    EXPECT_EQ(pc.read_key(), 27) << "it is in the buffer as well";
}

// A shot shows the screen at its moment: at once when nothing waits before it, after the
// wait when one does. The screen turns from red to green between the first look at the
// events and the end of the wait.
TEST(HeadlessPc, ShotsAreWrittenWhenTheirMomentComes)
{
    struct Case {
        const char* events;
        bool green;  // the shot shows the screen after the wait
    };
    for (const Case& c : {Case{"key a\nshot s\nkey q\n", false}, Case{"key a\nwait 1000\nshot s\nkey q\n", true}}) {
        SCOPED_TRACE(c.events);
        test_support::TempDir dir;
        HeadlessPc pc = with_events(c.events);
        pc.set_shots_dir(dir.path);
        pc.vga.frame[0] = 1;
        pc.vga.set_register(1, 63, 0, 0);
        ASSERT_EQ(pc.read_key(), 'a');
        (void)pc.port_3da();  // the machine looks at its events
        pc.vga.set_register(1, 0, 50, 0);
        pc.delay(1000);
        EXPECT_EQ(pc.read_key(), 'q');
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(read_png_rgb(dir.path / "s.png", w, h, rgb));
        ASSERT_GE(rgb.size(), 3u);
        EXPECT_EQ(rgb[0] == 0 && rgb[1] > 0, c.green) << "the shot was taken at the wrong moment";
    }
}

TEST(HeadlessPc, TonesAreRecordedWithTheirVirtualTime)
{
    HeadlessPc pc;
    pc.delay(5);
    pc.sound(1000);
    pc.delay(30);
    pc.nosound();
    ASSERT_EQ(pc.tones().size(), 1u);
    EXPECT_EQ(pc.tones()[0].hz, 1000u);
    EXPECT_EQ(pc.tones()[0].start_us, 5000u);
    EXPECT_EQ(pc.tones()[0].end_us, 35000u);
}

TEST(HeadlessPc, ConsoleTextIsConvertedFromKamenicky)
{
    HeadlessPc pc;
    pc.console_line("Dekujeme \xA9\x82");
    EXPECT_EQ(pc.console(), "Dekujeme řé\n");
}
