/*
 * Drives the mouse driver from both sides: the program's calls with the function number in ax, and
 * the host's pointer moves and button changes. Function 0 resets, 3 reads the pointer and buttons,
 * 4 moves the pointer, and 7 and 8 set the horizontal and vertical ranges. Both sides change the
 * same state, so what the host does is read back through function 3.
 */
#include <gtest/gtest.h>

#include "platform/mouse_driver.h"

using namespace marvo;

namespace {
// Gives no time to the driver; the tests of the press hold use d.call with a time instead.
MouseRegs call(MouseDriver& d, std::uint16_t ax, std::uint16_t cx = 0, std::uint16_t dx = 0)
{
    MouseRegs r{ax, 0, cx, dx};
    d.call(r);
    return r;
}
}  // namespace

TEST(MouseDriver, ResetAnswersWhenInstalledAndNotOtherwise)
{
    MouseDriver d;
    EXPECT_NE(call(d, 0).ax, 0);
    d.set_installed(false);
    EXPECT_EQ(call(d, 0).ax, 0);
}

TEST(MouseDriver, XIsInTheSixHundredFortyWideRange)
{
    MouseDriver d;
    call(d, 0);
    d.host_move_to_pixel(12, 34);
    d.host_buttons(1);
    auto r = call(d, 3);
    EXPECT_EQ(r.cx, 24);
    EXPECT_EQ(r.dx, 34);
    EXPECT_EQ(r.bx, 1);
    call(d, 4, 320, 100);  // the game passes 2*x
    r = call(d, 3);
    EXPECT_EQ(r.cx, 320);
    EXPECT_EQ(r.dx, 100);
}

TEST(MouseDriver, RangesHoldThePointer)
{
    MouseDriver d;
    call(d, 0);
    call(d, 7, 24, 608);  // x 12..304 on screen
    call(d, 8, 7, 187);
    d.host_move_to_pixel(0, 0);
    auto r = call(d, 3);
    EXPECT_EQ(r.cx, 24);
    EXPECT_EQ(r.dx, 7);
    // Pixel 319 would read as 638, so it is held at 608, and 199 at 187.
    d.host_move_to_pixel(319, 199);
    r = call(d, 3);
    EXPECT_EQ(r.cx, 608);
    EXPECT_EQ(r.dx, 187);
    // The program's own move is held to the ranges too.
    call(d, 4, 1000, 1000);
    r = call(d, 3);
    EXPECT_EQ(r.cx, 608);
    EXPECT_EQ(r.dx, 187);
    call(d, 0);  // reset restores the full ranges
    d.host_move_to_pixel(0, 0);
    EXPECT_EQ(call(d, 3).cx, 0);
}

TEST(MouseDriver, APressLetGoBeforeAnyReadingIsStillReadAsDown)
{
    struct Case {
        const char* what;
        std::uint64_t first_read_us, second_read_us;
        std::uint16_t first, second;
    };
    // Pressed and let go at time 0, before any reading.
    const Case cases[] = {
        {"read at once, and again within the hold", 0, 49'999, 1, 1},
        {"read late: the hold starts at the first reading", 500'000, 549'999, 1, 1},
        {"read again after the hold", 10, 50'010, 1, 0},
    };
    // Each case needs a fresh driver, since a reading starts the hold. It lasts 50'000 us: first
    // read at 500'000, the button is still down at 549'999; first read at 10, it is up at exactly
    // 50'010.
    for (const Case& c : cases) {
        MouseDriver d;
        d.host_buttons(1);
        d.host_buttons(0);
        MouseRegs r{3, 0, 0, 0};
        d.call(r, c.first_read_us);
        EXPECT_EQ(r.bx, c.first) << c.what;
        r = MouseRegs{3, 0, 0, 0};
        d.call(r, c.second_read_us);
        EXPECT_EQ(r.bx, c.second) << c.what;
    }
    MouseDriver d;
    d.host_buttons(2);
    d.host_buttons(0);
    call(d, 0);
    EXPECT_EQ(call(d, 3).bx, 0) << "a reset forgets a press";
    d.host_buttons(1);
    EXPECT_EQ(call(d, 3).bx, 1);
    MouseRegs r{3, 0, 0, 0};
    d.call(r, 1'000'000);
    EXPECT_EQ(r.bx, 1) << "a held button reads down whatever the time";
}
