// The message box: its frame and text, and when it closes with the keys and the mouse.
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "game/graphics/text.h"
#include "game/input/action_bar.h"
#include "game/input/input_loop.h"
#include "game/input/pointer.h"
#include "game/popups/message_box.h"
#include "platform/keys.h"

namespace {

using box_test::kam;
using box_test::Machine;
using box_test::outline_is;

// The box opens on a screen filled with colour 7 and a key closes it after a wait, so the first
// screen kept shows the open box and the final one what it left behind.
TEST(MessageBox, FrameMarginAndTextPosition)
{
    Machine m(false);
    m.paint(7);
    marvo::Vga before = m.pc.vga;
    std::string text = kam("Zde nemáš co vzít!");
    // The frame's right edge follows the text: its left edge at 128, plus the text's width, plus
    // 12. The other three sides do not depend on the text.
    int right = 128 + marvo::text_width(text) + 12;
    m.events("wait 100\nkey x\n");
    marvo::message_box(m.g, 128, 27, text, 241);
    ASSERT_FALSE(m.pc.screens.empty());
    const marvo::Vga& box = m.pc.screens.front();

    // Working outwards from the inner line of 248, the rings are the frame of 245, two black rings
    // for the margin, and a third that must still have the background's 7.
    EXPECT_TRUE(outline_is(box, 128, 27, right, 41, 245));
    EXPECT_TRUE(outline_is(box, 129, 28, right - 1, 40, 248));
    EXPECT_TRUE(outline_is(box, 127, 26, right + 1, 42, 0));
    EXPECT_TRUE(outline_is(box, 126, 25, right + 2, 43, 0));
    EXPECT_TRUE(outline_is(box, 125, 24, right + 3, 44, 7)) << "nothing beyond the margin";

    // The limits start beyond the opposite edges, so the first text pixel sets all four. If no
    // pixel has colour 241, top stays 200 and the check for 31 fails.
    int top = 200, bottom = -1, left = 320, rightmost = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (box.pixel(x, y) == 241) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_EQ(top, 31) << "the accents stand in the glyphs' first row";
    EXPECT_LE(bottom, 38);
    EXPECT_EQ(left, 135);
    EXPECT_LT(rightmost, right - 1);

    EXPECT_EQ(m.pc.vga.frame, before.frame) << "the screen beneath comes back";
}

TEST(MessageBox, KeyboardIgnoresEnterAndSpaceAndDropsTheKeysAfter)
{
    Machine m(false);
    // All the keys are in the buffer before the box opens. It passes over Enter, Space and Enter,
    // closes on a, and must throw away b and F2, so that they do not reach whatever reads keys
    // next.
    for (const char* k : {"Enter", "Space", "Enter", "a", "b", "F2"}) m.pc.type_key(*marvo::key_by_name(k));
    marvo::message_box(m.g, 128, 27, "Test", 241);
    EXPECT_EQ(m.g.input.last_key, 'a');
    EXPECT_FALSE(m.pc.keyboard().waiting());
}

TEST(MessageBox, KeyboardClosesOnAnExtendedKey)
{
    Machine m(false);
    // Down has no character of its own and arrives as a zero followed by a scan code. Space comes
    // first to show that it is still ignored before such a key.
    for (const char* k : {"Space", "Down"}) m.pc.type_key(*marvo::key_by_name(k));
    marvo::message_box(m.g, 10, 10, "Test", 12);
    EXPECT_FALSE(m.pc.keyboard().waiting()) << "the scan code is flushed with the rest";
}

// Mouse mode: the bar drawn, the pointer resting on icon `on` (0: in the room picture),
// framed as the input loop left it.
void open_over(Machine& m, int on)
{
    marvo::action_bar_draw(m.g);
    marvo::pointer_start(m.g);
    int x = on ? marvo::action_icon_x(on) + 11 : 80, y = on ? marvo::action_icon_y(on) + 9 : 40;
    m.pc.move_mouse(x, y);
    // No input poll has run yet, so the sample and the current action are set by hand to agree
    // with where the mouse was just put.
    m.g.input.sample = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), 0};
    m.g.input.current_action = static_cast<std::uint8_t>(on);
    marvo::action_frame(m.g, static_cast<std::uint8_t>(on), 250);
}

// This uses the same offsets into the icon as open_over, so a click at the icon the box was opened
// on lands where the pointer already rests.
std::string at_icon(int n)
{
    return std::to_string(marvo::action_icon_x(n) + 11) + " " + std::to_string(marvo::action_icon_y(n) + 9);
}

TEST(MessageBox, MouseClosingRules)
{
    struct Case {
        const char* what;
        int opened_on;
        std::string events;
        bool closes;  // on the last event
    };
    // In each closing case the last event alone may close the box. In the second, the click on
    // icon 3 must leave it open, and the press after the move to icon 4 must close it.
    const Case cases[] = {
        {"click on the icon that opened it", 3, "click " + at_icon(3) + "\n", false},
        {"another icon, then a click", 3, "click " + at_icon(3) + "\nwait 200\nmove " + at_icon(4) + "\npress\n", true},
        {"a key", 3, "wait 100\nkey a\n", true},
        {"a right click on another icon", 3, "move " + at_icon(12) + "\npress right\n", true},
        {"no icon framed: a click elsewhere", 0, "click 100 150\n", false},
        {"no icon framed: a click on an icon", 0, "click 100 150\nwait 200\nmove " + at_icon(9) + "\npress\n", true},
        {"no icon framed: a key", 0, "wait 100\nkey F5\n", true},
    };
    for (const Case& c : cases) {
        Machine m(true);
        m.pc.watch = false;
        open_over(m, c.opened_on);
        m.events(c.events);
        if (!c.closes) {
            // A box that stays open goes on waiting until the event list runs out, and the machine
            // then throws ProgramExit. The exception is the sign that the click did not close it.
            EXPECT_THROW(marvo::message_box(m.g, 128, 27, "Test", 241), marvo::ProgramExit) << c.what;
            continue;
        }
        EXPECT_NO_THROW(marvo::message_box(m.g, 128, 27, "Test", 241)) << c.what;
        // An event left over would mean that the box had closed too early.
        EXPECT_FALSE(m.pc.events_left()) << c.what;
        EXPECT_EQ(m.g.input.current_action, marvo::kIconNone) << c.what;
        EXPECT_FALSE(m.pc.keyboard().waiting()) << c.what;
        // The probe lies 3 pixels left of and above each icon, on the corner of its selection
        // frame, so colour 250 there would mean a frame was not erased.
        for (int n = 1; n <= 15; ++n)
            EXPECT_NE(m.pc.vga.pixel(marvo::action_icon_x(n) - 3, marvo::action_icon_y(n) - 3), 250)
                << c.what << " frame " << n;
    }
}

TEST(MessageBox, MouseModeRestoresTheScreenAndErasesTheFrame)
{
    Machine m(true);
    m.pc.watch = false;
    m.paint(7);
    open_over(m, 3);
    // What the screen should be afterwards: as before, without the frame of icon 3.
    marvo::pointer_hide(m.g);
    // Drawing the frame in colour 0 erases it for the copy. It is then drawn again and the pointer
    // shown, so that the box still opens in the state open_over left.
    marvo::action_frame(m.g, marvo::kIconUse, 0);
    marvo::Vga want = m.pc.vga;
    marvo::action_frame(m.g, marvo::kIconUse, 250);
    marvo::pointer_show(m.g);
    m.events("wait 100\nkey a\n");
    marvo::message_box(m.g, 128, 27, "Test", 241);
    EXPECT_TRUE(m.g.pointer.visible) << "the pointer is shown again";
    // The wanted screen was copied with the pointer hidden, so it must be hidden here too before
    // the two are compared.
    marvo::pointer_hide(m.g);
    EXPECT_EQ(m.pc.vga.frame, want.frame);
}

TEST(MessageBox, TheClickOnAnotherIconPerformsItAtOnce)
{
    Machine m(true);
    open_over(m, 1);
    m.events("click " + at_icon(14) + "\n");
    marvo::message_box(m.g, 128, 27, "Zde", 241);
    // The click that closes the box is not used up by it. Even after the keys are flushed, one
    // poll finds the pointer on icon 14 with the button down and reports that icon as a confirmed
    // action.
    marvo::flush_keys(m.g);
    marvo::input_poll(m.g, true);
    EXPECT_EQ(m.g.input.current_action, marvo::kIconEast);
    EXPECT_EQ(m.g.input.confirm, 1);
    EXPECT_EQ(m.pc.mouse_driver().buttons(), 1) << "while the button of that click is still down";
}

}  // namespace
