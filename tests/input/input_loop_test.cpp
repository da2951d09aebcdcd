// The per-frame input, the action bar, flush_keys and wait_key_or_click.
#include <gtest/gtest.h>

#include <vector>

#include "game/input/action_bar.h"
#include "game/input/input_loop.h"
#include "game/input/pointer.h"
#include "platform/keys.h"
#include "screen_fixture.h"

namespace {

using input_test::Machine;
using marvo::KeyStroke;

// The frame of icon n is shown when all four corners of its two rectangles are 250.
bool framed(Machine& m, int n)
{
    // Icon positions come from the game's own functions, so framed follows the bar if its layout
    // moves.
    int x = marvo::action_icon_x(n), y = marvo::action_icon_y(n);
    // d is how far a rectangle lies outside the icon, 3 for the outer and 2 for the inner. An icon
    // covers x to x + 22 and y to y + 18, so for the icon at (198, 31) the outer corners run from
    // (195, 28) to (223, 52) and the inner ones from (196, 29) to (222, 51).
    for (int d : {3, 2})
        if (m.at(x - d, y - d) != 250 || m.at(x + 22 + d, y - d) != 250 || m.at(x - d, y + 18 + d) != 250 ||
            m.at(x + 22 + d, y + 18 + d) != 250)
            return false;
    return true;
}

// Collects the framed icons in ascending order. Tests compare the whole list, so a frame that was
// not erased fails them just as a missing one does.
std::vector<int> frames_shown(Machine& m)
{
    std::vector<int> out;
    for (int n = 1; n <= 15; ++n)
        if (framed(m, n)) out.push_back(n);
    return out;
}

// A mouse-mode game screen: the bar drawn, the pointer started at the centre.
Machine& in_game(Machine& m)
{
    // The pointer's cross starts at (160, 100) and reaches 6 pixels each way, which keeps it clear
    // of the bar's picture at x 169-307, y 7-73.
    marvo::action_bar_draw(m.g);
    marvo::pointer_start(m.g);
    return m;
}

TEST(ActionBar, FrameRectanglesAndTheCallersColour)
{
    Machine m;
    // A colour other than the frame's 250, so that action_frame has to put the caller's colour
    // back to pass the next check.
    m.g.bgi.setcolor(31);
    marvo::action_frame(m.g, marvo::kIconSave, 250);  // column 1, row 1: icon at (198, 31)
    EXPECT_EQ(m.g.bgi.getcolor(), 31);
    for (auto [x, y] :
         {std::pair{195, 28}, {223, 28}, {195, 52}, {223, 52}, {196, 29}, {222, 51}, {209, 28}, {196, 40}})
        EXPECT_EQ(m.at(x, y), 250) << x << "," << y;
    EXPECT_EQ(m.at(197, 30), 0) << "one black pixel between the frame and the icon";
    EXPECT_EQ(m.at(194, 28), 0);
    // A frame is erased by drawing it again in 0, the black that surrounds the icons.
    marvo::action_frame(m.g, marvo::kIconSave, 0);
    EXPECT_TRUE(frames_shown(m).empty());
    // kIconNone has no place on the bar, so drawing its frame must leave all fifteen icons
    // unframed.
    marvo::action_frame(m.g, marvo::kIconNone, 250);
    EXPECT_TRUE(frames_shown(m).empty());
}

TEST(ActionBar, PictureFitsItsPlace)
{
    Machine m;
    // Index 1 is not among the picture's colours (0 and 238-251), so a pixel still at 1 was not
    // drawn and any other value outside the bar is a spill.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) m.pc.vga.pixel(x, y) = 1;
    marvo::action_bar_draw(m.g);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Both ends count. Icon 1 starts at (169, 7), columns are 29 apart and rows 24, so
            // icon 15 starts at (285, 55) and its last pixel is (307, 73).
            bool inside = x >= 169 && x <= 307 && y >= 7 && y <= 73;
            if (!inside)
                ASSERT_EQ(m.at(x, y), 1) << x << "," << y;
            else
                ASSERT_TRUE(m.at(x, y) == 0 || (m.at(x, y) >= 238 && m.at(x, y) <= 251)) << x << "," << y;
        }
    // Black between the icons, and every icon drawn over its whole 23 x 19.
    EXPECT_EQ(m.at(192, 10), 0);
    EXPECT_EQ(m.at(180, 26), 0);
    for (int n = 1; n <= 15; ++n)
        for (auto [dx, dy] : {std::pair{0, 0}, {22, 0}, {0, 18}, {22, 18}})
            EXPECT_NE(m.at(marvo::action_icon_x(n) + dx, marvo::action_icon_y(n) + dy), 0) << n;
}

// One pass of the mouse branch: with a key waiting, input_poll returns after one pass.
void one_pass(Machine& m)
{
    // In mouse mode the poll leaves the key in the buffer, so one key serves for many passes and a
    // new one is typed only when none waits.
    if (!m.pc.keyboard().waiting()) m.pc.type_key(marvo::key_for_char('q'));
    // The false matters: with true, input_poll reads waiting keys away first, and the key that
    // should end the pass would be gone.
    marvo::input_poll(m.g, false);
}

TEST(InputPoll, MouseFramesTheIconUnderThePointer)
{
    Machine m;
    in_game(m);
    // The steps run in order on one machine. Each expected frame depends on the one before, as in
    // the gap at x 195, where frame 2 stays only because the step before drew it.
    struct Step {
        int x, y;    // the input sample a pass starts with
        int action;  // after that pass
        std::vector<int> frames;
    };
    const Step steps[] = {
        {180, 15, 1, {1}},  // icon 1
        {210, 15, 2, {2}},  // straight to icon 2: frame 1 erased, frame 2 drawn in one pass
        {195, 15, 2, {2}},  // the gap between icons 2 and 3 belongs to no icon: frame kept
        {310, 75, 2, {2}},  // the bar's last pixel, outside every icon
        {311, 15, 0, {}},   // off the bar: frame erased
        {290, 60, 15, {15}}, {250, 76, 0, {}},
    };
    for (const Step& s : steps) {
        // The sample decides this pass's icon, and the mouse position is what the pass reads for
        // the next one. Both are set alike so that each step stands for a pointer already at rest
        // there.
        m.g.input.sample = {static_cast<std::uint16_t>(s.x), static_cast<std::uint16_t>(s.y), 0};
        m.pc.move_mouse(s.x, s.y);
        one_pass(m);
        EXPECT_EQ(m.g.input.current_action, s.action) << s.x << "," << s.y;
        EXPECT_EQ(frames_shown(m), s.frames) << s.x << "," << s.y;
        EXPECT_EQ(m.g.input.confirm, 0);
    }
}

TEST(InputPoll, APassFramesByTheSampleOfThePassBefore)
{
    Machine m;
    in_game(m);
    // Only the mouse moves here, and the sample keeps the centre position. The first pass
    // therefore frames nothing but reads (240, 40), and the second pass frames by that reading.
    m.pc.move_mouse(240, 40);  // icon 8
    one_pass(m);
    EXPECT_EQ(m.g.input.current_action, marvo::kIconNone) << "the sample still stood at the centre";
    EXPECT_EQ(m.g.input.click_x, 240);
    EXPECT_EQ(m.g.input.click_y, 40);
    one_pass(m);
    EXPECT_EQ(m.g.input.current_action, marvo::kIconInventory);
    EXPECT_EQ(frames_shown(m), std::vector<int>{8});
}

TEST(InputPoll, AnyButtonPerformsTheFramedIcon)
{
    // confirm receives the buttons word itself, with 1 for left, 2 for right and 4 for the middle
    // button, so a caller can tell which one was pressed.
    struct Case {
        const char* click;
        int x, y;
        int action;
        std::uint16_t confirm;
    };
    const Case cases[] = {
        {"left", 213, 65, 12, 1},
        {"right", 213, 65, 12, 2},
        {"middle", 213, 65, 12, 4},
        {"left", 250, 80, 0, 1},  // no icon framed: confirm set, nothing to perform
    };
    for (const Case& c : cases) {
        Machine m;
        in_game(m);
        // The 100 ms between move and click give the poll passes in which to sample the new place
        // and frame its icon before the button goes down.
        m.events(std::string("move ") + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 100\nclick " +
                 c.click + "\n");
        marvo::input_poll(m.g, true);
        EXPECT_EQ(m.g.input.current_action, c.action) << c.click;
        EXPECT_EQ(m.g.input.confirm, c.confirm) << c.click;
    }
}

// Runs the game loop's calls until the event list is used up; the time of every confirm.
std::vector<std::uint64_t> confirms_until_done(Machine& m)
{
    // The loop has no end of its own; ProgramExit, thrown when the events run out, leaves it.
    // Polls that return with no confirm, or with another icon framed, are not recorded, so tests
    // using this must point at kIconEast, which lies under (267, 65).
    std::vector<std::uint64_t> at;
    try {
        for (;;) {
            marvo::flush_keys(m.g);
            marvo::input_poll(m.g, true);
            if (m.g.input.confirm != 0 && m.g.input.current_action == marvo::kIconEast) at.push_back(m.pc.clock_us());
        }
    } catch (const marvo::ProgramExit&) {}
    return at;
}

TEST(ClickSpeed, AnOrdinaryClickPerformsOnce)
{
    // Every hold time stays below the half second after which a held button confirms again, with
    // 450 ms close to that limit.
    for (int hold_ms : {10, 80, 200, 450}) {
        Machine m;
        in_game(m);
        // The two seconds after the release keep the loop running, so a second confirm that came
        // late would still be counted.
        m.events("move 267 65\nwait 100\npress\nwait " + std::to_string(hold_ms) + "\nrelease\nwait 2000\n");
        EXPECT_EQ(confirms_until_done(m).size(), 1u) << hold_ms << " ms";
    }
}

TEST(ClickSpeed, TheHeadlessClickPerformsOnce)
{
    Machine m;
    in_game(m);
    // The click event carries its own position, with no move or wait ahead of it, so the icon has
    // to be framed and performed from the click alone.
    m.events("click 267 65\nwait 1000\nclick 267 65\n");
    EXPECT_EQ(confirms_until_done(m).size(), 2u);
}

TEST(ClickSpeed, AHeldButtonRepeatsAtASteadyRate)
{
    Machine m;
    in_game(m);
    // Three seconds of holding give a confirm at 0 s and then one every 0.25 s from 0.5 s to 3.0
    // s: 1 + 11 = 12. The lower bound of 10 leaves room for steps that come a little late.
    m.events("move 267 65\nwait 100\npress\nwait 3000\nrelease\nwait 1000\n");
    std::vector<std::uint64_t> at = confirms_until_done(m);
    // At once, again after half a second, then four times a second while it is held.
    ASSERT_GE(at.size(), 10u);
    // The size checks are ASSERTs because the lines below index the list.
    ASSERT_LE(at.size(), 12u);
    EXPECT_NEAR(static_cast<double>(at[1] - at[0]), 500'000.0, 20'000.0);
    for (std::size_t i = 2; i < at.size(); ++i)
        EXPECT_NEAR(static_cast<double>(at[i] - at[i - 1]), 250'000.0, 20'000.0) << i;
}

// The wait ends with the button still in the sample. The game loop must take that button as held
// over from the wait and not as a new press on the icon under the pointer.
TEST(ClickSpeed, AClickThatEndedAWaitPerformsNoIcon)
{
    Machine m;
    in_game(m);
    m.pc.move_mouse(267, 65);
    m.events("click 267 65\nwait 1000\n");
    marvo::wait_key_or_click(m.g);
    EXPECT_EQ(m.g.input.sample.buttons, 1);
    EXPECT_TRUE(confirms_until_done(m).empty());
}

// mouse_read notes that a press has been seen, so the poll no longer counts it as new.
// press_hand_on gives the press back for the game loop to perform.
TEST(ClickSpeed, APressAnotherRoutineSawFirstPerformsNoIconUnlessHandedOn)
{
    for (bool hand_on : {false, true}) {
        Machine m;
        in_game(m);
        m.pc.move_mouse(267, 65);
        // This sample shows no button down, so it gives the poll no sign that the press is old.
        // Only what mouse_read noted can tell.
        m.g.input.sample = {267, 65, 0};
        m.pc.set_buttons(1);
        std::uint16_t x = 0, y = 0, b = 0;
        marvo::mouse_read(m.g, x, y, b);  // a dialog's own loop sees the press
        if (hand_on) marvo::press_hand_on(m.g);
        m.events("wait 100\nrelease\nwait 1000\n");
        EXPECT_EQ(confirms_until_done(m).size(), hand_on ? 1u : 0u) << hand_on;
    }
}

// With true the poll first reads away x and keeps it in last_key. F2, arriving at 200 ms, ends the
// poll but stays in the buffer, and as a function key it is then read as two values, 0 and its
// scan code.
TEST(InputPoll, MouseModeLeavesAWaitingKeyForTheGameLoop)
{
    Machine m;
    in_game(m);
    m.pc.type_key(marvo::key_for_char('x'));
    m.events("wait 200\nkey F2\n");
    marvo::input_poll(m.g, true);  // the key already waiting is read away first
    EXPECT_EQ(m.g.input.last_key, 'x');
    EXPECT_EQ(m.g.input.confirm, 0);
    EXPECT_TRUE(m.pc.key_waiting());
    EXPECT_EQ(m.pc.read_key(), 0);
    EXPECT_EQ(m.pc.read_key(), marvo::scan::F2);
}

// Keyboard mode: the keys are typed before the call; input_poll returns on Enter.
struct Keyed {
    Machine m{false};
    std::vector<std::pair<int, int>> hot;  // what reached the hot keys
    Keyed()
    {
        // The handler holds this, so a Keyed must stay where it was built: a copy's handler would
        // still record into the first object's list.
        m.g.input.keyboard_hot_key = [this](std::uint8_t key, std::uint8_t scan) { hot.push_back({key, scan}); };
    }
    void keys(std::initializer_list<const char*> names)
    {
        // Names must be ones key_by_name knows, as its result is dereferenced at once.
        for (const char* n : names) m.pc.type_key(*marvo::key_by_name(n));
    }
};

TEST(KeyboardInput, FirstPollFramesIconOne)
{
    Keyed k;
    k.keys({"Enter"});
    // false keeps the keys typed beforehand. With true they would be read away, and nothing would
    // be left to end the poll.
    marvo::input_poll(k.m.g, false);
    EXPECT_EQ(k.m.g.input.current_action, marvo::kIconTake);
    EXPECT_EQ(k.m.g.input.confirm, 1);
    EXPECT_EQ(frames_shown(k.m), std::vector<int>{1});
}

TEST(KeyboardInput, ArrowsMoveTheFrameWithoutWrapping)
{
    // The bar is 5 icons wide and 3 high, so Right adds 1 and Down adds 5. At an edge the frame
    // stays: Right on 5 does not go on to 6, and Down on 13 does not go to 18.
    struct Case {
        int from;
        const char* key;
        int to;
    };
    const Case cases[] = {
        {5, "Right", 5},  {10, "Right", 10}, {15, "Right", 15}, {1, "Left", 1}, {6, "Left", 6},
        {11, "Left", 11}, {3, "Up", 3},      {13, "Down", 13},  {13, "Up", 8},  {8, "Down", 13},
        {4, "Right", 5},  {7, "Left", 6},    {1, "Down", 6},    {15, "Up", 10},
    };
    for (const Case& c : cases) {
        Keyed k;
        // The number and the drawn frame are set together, so that screen and state agree as they
        // would after an earlier poll.
        k.m.g.input.current_action = static_cast<std::uint8_t>(c.from);
        marvo::action_frame(k.m.g, static_cast<std::uint8_t>(c.from), 250);
        k.keys({c.key, "Space"});
        marvo::input_poll(k.m.g, false);
        EXPECT_EQ(k.m.g.input.current_action, c.to) << c.from << " " << c.key;
        // Frames in neighbouring rows share a line of pixels: icon 1's outer frame ends at y 7 +
        // 18 + 3 = 28 and icon 6's starts at 31 - 3 = 28. Going from 1 to 6, the old frame must be
        // erased before the new one is drawn, or the new one loses its top corners.
        EXPECT_EQ(frames_shown(k.m), std::vector<int>{c.to}) << c.from << " " << c.key;
        EXPECT_TRUE(k.hot.empty());
    }
}

TEST(KeyboardInput, OtherKeysAreIgnoredOrHandedToTheHotKeys)
{
    Keyed k;
    k.keys({"a", "Esc", "Tab", "F2", "Alt+X", "F9", "Right", "Enter"});
    marvo::input_poll(k.m.g, false);
    EXPECT_EQ(k.m.g.input.current_action, marvo::kIconPutDown);
    EXPECT_EQ(k.m.g.input.confirm, 1);
    // Plain a and Esc are dropped. Tab arrives as its character code 9 with scan 0, the others as
    // character 0 with a scan code. Right is also such a key, but the bar uses it itself, moving
    // the frame from 1 to 2.
    const std::vector<std::pair<int, int>> hot = {{9, 0}, {0, marvo::scan::F2}, {0, 0x2D}, {0, marvo::scan::F9}};
    EXPECT_EQ(k.hot, hot);
    EXPECT_FALSE(k.m.pc.keyboard().waiting());
}

TEST(KeyboardInput, AHotKeyThatConfirmsEndsThePollAndIconOneComesBack)
{
    Keyed k;
    // The handler erases the frame before it clears current_action, because action_frame needs the
    // icon's number. Setting confirm is what makes the poll return after the handler.
    k.m.g.input.keyboard_hot_key = [&g = k.m.g](std::uint8_t, std::uint8_t) {
        g.input.request = marvo::Request::save;
        g.input.confirm = 1;
        marvo::action_frame(g, g.input.current_action, 0);
        g.input.current_action = marvo::kIconNone;
    };
    // Down moves to icon 6, F2 runs the handler and ends the first poll, and Enter is there for
    // the second one.
    k.keys({"Down", "F2", "Enter"});
    marvo::input_poll(k.m.g, false);
    EXPECT_EQ(k.m.g.input.request, marvo::Request::save);
    EXPECT_EQ(k.m.g.input.current_action, marvo::kIconNone);
    EXPECT_TRUE(frames_shown(k.m).empty());
    marvo::input_poll(k.m.g, false);
    EXPECT_EQ(k.m.g.input.current_action, marvo::kIconTake);
    EXPECT_EQ(frames_shown(k.m), std::vector<int>{1});
}

TEST(Waits, FlushKeysEmptiesTheBuffer)
{
    Keyed k;
    // F5 takes two reads, 0 and a scan code, so emptying the buffer means more than one read for
    // each key typed.
    k.keys({"a", "F5", "b"});
    marvo::flush_keys(k.m.g);
    EXPECT_FALSE(k.m.pc.keyboard().waiting());
}

TEST(Waits, WaitKeyOrClickLeavesTheKeyWaiting)
{
    Keyed k;
    // Had a counted, the wait would have ended at once; the 300 ms check shows that only a key
    // arriving during the wait ends it.
    k.keys({"a"});  // typed before the wait: read away
    k.m.events("wait 300\nkey b\n");
    std::uint64_t t0 = k.m.pc.clock_us();
    marvo::wait_key_or_click(k.m.g);
    EXPECT_GE(k.m.pc.clock_us() - t0, 300'000u);
    EXPECT_EQ(k.m.pc.read_key(), 'b');
}

TEST(Waits, KeyboardWaitForgetsTheLastClick)
{
    Keyed k;
    // Without a mouse nothing would ever update this word, so the wait itself clears it. The
    // position is kept, as the check for x 40 shows.
    k.m.g.input.sample = {40, 50, 1};  // a buttons word left from before
    k.m.events("wait 300\nkey b\n");
    std::uint64_t t0 = k.m.pc.clock_us();
    marvo::wait_key_or_click(k.m.g);
    EXPECT_GE(k.m.pc.clock_us() - t0, 300'000u) << "the old buttons word ends no wait";
    EXPECT_EQ(k.m.g.input.sample.buttons, 0);
    EXPECT_EQ(k.m.g.input.sample.x, 40);
    EXPECT_EQ(k.m.pc.read_key(), 'b');
}

TEST(Waits, WaitKeyOrClickWantsTheHeldButtonReleasedFirst)
{
    Machine m;
    in_game(m);
    m.pc.set_buttons(1);  // still down from the last click
    // The release comes at 500 ms and the new press at 800 ms. A wait that accepted the button
    // already down would end at 0, which the time check rules out, and with no events left the
    // last press was the one that ended it.
    m.events("wait 500\nrelease\nwait 300\npress\n");
    marvo::wait_key_or_click(m.g);
    EXPECT_GE(m.pc.clock_us(), 800'000u);
    EXPECT_EQ(m.g.input.sample.buttons, 1);
    EXPECT_FALSE(m.pc.events_left());
}

}  // namespace
