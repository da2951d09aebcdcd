// The hot keys in both modes: what each key requests or does at once, that the framed icon
// loses its frame and its selection, and that other keys change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/input/action_bar.h"
#include "game/input/input_loop.h"
#include "game/shell/hot_keys.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/keys.h"

namespace {

using marvo::Request;

struct Machine {
    marvo::HeadlessPc pc;
    marvo::Game g{pc};
    explicit Machine(bool mouse)
    {
        pc.set_mouse_installed(mouse);
        g.pointer.present = mouse;
        g.input.keyboard_hot_key = [this](std::uint8_t key, std::uint8_t scan) {
            marvo::keyboard_hot_key(g, key, scan);
        };
    }
    bool framed(int n) const
    {
        return pc.vga.pixel(marvo::action_icon_x(n) - 3, marvo::action_icon_y(n) - 3) == marvo::kFrameColour;
    }
    void select(std::uint8_t n)
    {
        g.input.current_action = n;
        marvo::action_frame(g, n, marvo::kFrameColour);
    }
};

struct KeyCase {
    const char* key;
    marvo::Request requested;
    bool drops_selection;  // keyboard mode: confirm 1, frame erased, nothing selected
};

// Keyboard mode: input_poll hands the key over while icon 8 is framed; the poll returns
// only when the key set confirm (the event list's end otherwise ends the run).
TEST(HotKeys, KeyboardModeActsInsideTheInputPoll)
{
    const KeyCase cases[] = {
        {"F2", Request::save, true},     {"F3", Request::load, true},   {"F5", Request::redisplay, true},
        {"Alt+P", Request::none, true},  {"Tab", Request::none, false},  // the inventory, at once; the poll goes on
        {"F4", Request::none, false},                                    // any other extended key: nothing
        {"Alt+Q", Request::none, false}, {"q", Request::none, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        Machine m(false);
        m.select(8);
        m.pc.set_events(marvo::parse_event_list(std::string("key ") + c.key + "\n"));
        bool returned = true;
        try {
            marvo::input_poll(m.g, false);
        } catch (const marvo::ProgramExit&) {
            returned = false;
        }
        EXPECT_EQ(m.g.input.request, c.requested);
        EXPECT_EQ(returned, c.drops_selection);
        EXPECT_EQ(m.g.input.current_action, c.drops_selection ? marvo::kIconNone : marvo::kIconInventory);
        EXPECT_EQ(m.framed(8), !c.drops_selection);
    }
}

TEST(HotKeys, KeyboardModeFramesIconOneAgainAfterAHotKey)
{
    Machine m(false);
    m.select(8);
    m.pc.set_events(marvo::parse_event_list("key F5\nkey Enter\n"));
    marvo::input_poll(m.g, false);
    EXPECT_EQ(m.g.input.current_action, marvo::kIconNone);
    marvo::input_poll(m.g, false);
    EXPECT_EQ(m.g.input.current_action, marvo::kIconTake);
    EXPECT_TRUE(m.framed(1));
    EXPECT_FALSE(m.framed(8));
}

// Mouse mode: every key first clears the selection; only F2, F3, F5 and Tab leave requests,
// Alt+P and Alt+X act at once and set confirm, others are read and dropped.
TEST(HotKeys, MouseModeClearsTheSelectionAndSetsRequests)
{
    struct MouseCase {
        const char* key;
        marvo::Request requested;
        std::uint16_t confirm;
    };
    const MouseCase cases[] = {
        {"Tab", Request::inventory, 0}, {"F2", Request::save, 0},    {"F3", Request::load, 0},
        {"F5", Request::redisplay, 0},  {"Alt+P", Request::none, 1}, {"F4", Request::none, 0},
        {"Enter", Request::none, 0},    {"q", Request::none, 0},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.key);
        Machine m(true);
        m.select(3);
        m.pc.set_events(marvo::parse_event_list(std::string("key ") + c.key + "\n"));
        ASSERT_TRUE(m.pc.key_waiting());
        marvo::mouse_mode_key(m.g);
        EXPECT_EQ(m.g.input.request, c.requested);
        EXPECT_EQ(m.g.input.confirm, c.confirm);
        EXPECT_EQ(m.g.input.current_action, marvo::kIconNone);
        EXPECT_FALSE(m.framed(3));
        EXPECT_FALSE(m.pc.key_waiting()) << "the whole key is read, an extended one with its scan code";
    }
}

}  // namespace
