// The mouse driver calls, the XOR cross and the rectangle tests.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/input/pointer.h"
#include "screen_fixture.h"

namespace {

using input_test::Machine;
using marvo::MouseRegs;

// A picture under the pointer, so that inverted pixels show.
void paint_pattern(Machine& m)
{
    // The sum is cut to 8 bits, so it wraps at 256. Neighbours differ by 7 across and 13 down,
    // which makes a misplaced or overwritten pixel stand out.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) m.pc.vga.pixel(x, y) = static_cast<std::uint8_t>(x * 7 + y * 13);
}

// The pixels that differ from `before`, with the XOR value each was changed by.
std::set<std::pair<int, int>> changed(const Machine& m, const marvo::Vga& before, std::uint8_t* xor_value = nullptr)
{
    // xor_value receives the value of the last changed pixel in row order and is left as it was
    // when nothing changed.
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (m.pc.vga.pixel(x, y) != before.pixel(x, y)) {
                out.insert({x, y});
                if (xor_value) *xor_value = m.pc.vga.pixel(x, y) ^ before.pixel(x, y);
            }
    return out;
}

// The pixels of a cross centred on (cx, cy): two lines of 13 crossing in the centre, 24 changed
// pixels in all. At (160, 100) it spans x 154-166 and y 94-106.
std::set<std::pair<int, int>> cross_at(int cx, int cy)
{
    std::set<std::pair<int, int>> out;
    for (int d = -6; d <= 6; ++d) {
        if (d == 0) continue;  // the centre is inverted twice
        out.insert({cx + d, cy});
        out.insert({cx, cy + d});
    }
    return out;
}

TEST(MouseDriver, DetectFollowsTheDriversAnswer)
{
    for (bool installed : {true, false}) {
        // Built without a mouse, so the fixture does not set present itself and a true value has
        // to come from mouse_detect.
        Machine m(false);
        m.pc.set_mouse_installed(installed);
        marvo::mouse_detect(m.g);
        EXPECT_EQ(m.g.pointer.present, installed);
    }
}

TEST(MouseDriver, XIsHalvedOnReadingAndDoubledOnSetting)
{
    Machine m;
    // Function 4 of the driver sets the position, here directly, to get an odd x that
    // mouse_set_position cannot produce. Reading halves it and drops the rest: 25 / 2 = 12. y is
    // not scaled.
    MouseRegs r{4, 0, 25, 50};  // the driver at x 25 of its 640-wide range
    m.pc.int33(r);
    // b starts at 9 so that the 0 expected below proves it was written.
    std::uint16_t x = 0, y = 0, b = 9;
    marvo::mouse_read(m.g, x, y, b);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(b, 0);

    marvo::mouse_set_position(m.g, 160, 100);
    EXPECT_EQ(m.pc.mouse_driver().x640(), 320);
    EXPECT_EQ(m.pc.mouse_driver().y(), 100);
}

TEST(MouseDriver, WithoutAMouseNothingIsReadOrSet)
{
    // pointer.present stays false, and that, not the driver's being there, decides whether the
    // mouse is used.
    Machine m(false);
    m.pc.set_mouse_installed(true);  // a driver is there, but the keyboard was chosen
    m.pc.move_mouse(100, 50);
    m.pc.set_buttons(1);
    // Marker values: mouse_read must leave its outputs untouched without a mouse, so callers have
    // to give them a start value.
    std::uint16_t x = 7, y = 8, b = 9;
    marvo::mouse_read(m.g, x, y, b);
    EXPECT_EQ(std::make_tuple(x, y, b), std::make_tuple(7, 8, 9));
    marvo::mouse_set_position(m.g, 10, 10);
    // x 100 is 200 in the driver's range; had the new position been set, this would be 20.
    EXPECT_EQ(m.pc.mouse_driver().x640(), 200);
    EXPECT_FALSE(marvo::mouse_click_in(m.g, 0, 0, 320, 200));
    EXPECT_FALSE(marvo::mouse_over(m.g, 0, 0, 320, 200));
}

// The rectangle is half open: from 122 with width 20 the last column inside is 141, and from 177
// with height 10 the last row is 186. mouse_over takes no notice of the buttons, so the right
// button held here changes nothing.
TEST(RectangleTests, MouseOverCoversWTimesHPixels)
{
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{122, 177, true},  {141, 186, true},  {121, 177, false}, {142, 180, false},
                          {130, 176, false}, {130, 187, false}, {141, 177, true},  {122, 186, true}};
    for (const Case& c : cases) {
        Machine m;
        m.pc.move_mouse(c.x, c.y);
        m.pc.set_buttons(2);
        EXPECT_EQ(marvo::mouse_over(m.g, 122, 177, 20, 10), c.inside) << c.x << "," << c.y;
        EXPECT_FALSE(marvo::mouse_click_in(m.g, 122, 177, 20, 10)) << "right button";
    }
}

TEST(RectangleTests, ClickInWantsTheLeftButtonAlone)
{
    // The buttons word must equal 1. Testing only the left button's bit would also accept 3 (left
    // and right) and 5 (left and middle).
    const std::pair<std::uint16_t, bool> cases[] = {{0, false}, {1, true},  {2, false},
                                                    {3, false}, {4, false}, {5, false}};
    for (auto [buttons, hit] : cases) {
        Machine m;
        m.pc.move_mouse(130, 180);
        m.pc.set_buttons(buttons);
        EXPECT_EQ(marvo::mouse_click_in(m.g, 122, 177, 20, 10), hit) << buttons;
    }
}

// Both functions ask the driver themselves. The stored sample belongs to the input poll, which
// frames icons by it, so a rectangle test must not change it.
TEST(RectangleTests, ClickAndOverLeaveTheInputSampleAlone)
{
    Machine m;
    m.g.input.sample = {5, 6, 0};
    m.pc.move_mouse(130, 180);
    m.pc.set_buttons(1);
    EXPECT_TRUE(marvo::mouse_click_in(m.g, 122, 177, 20, 10));
    EXPECT_TRUE(marvo::mouse_over(m.g, 122, 177, 20, 10));
    EXPECT_EQ(m.g.input.sample.x, 5);
    EXPECT_EQ(m.g.input.sample.buttons, 0);
}

// Unlike mouse_over, sample_in counts the far ends: 169 + 22 = 191 and 7 + 18 = 25 are inside,
// making 23 x 19 pixels, the size of an action icon.
TEST(RectangleTests, SampleInIncludesBothEnds)
{
    struct Case {
        std::uint16_t x, y;
        bool inside;
    };
    const Case cases[] = {{169, 7, true},  {191, 25, true},  {168, 7, false}, {192, 10, false},
                          {180, 6, false}, {180, 26, false}, {191, 7, true},  {0, 0, false}};
    // sample_in looks only at input.sample, so one machine serves for all cases.
    Machine m(false);  // needs no mouse at all
    for (const Case& c : cases) {
        m.g.input.sample = {c.x, c.y, 0};
        EXPECT_EQ(marvo::sample_in(m.g, 169, 7, 22, 18), c.inside) << c.x << "," << c.y;
    }
}

// pointer_start limits the driver to x 12-304 and y 7-187. With arms of 6 pixels the cross then
// stays within x 6-310 and y 1-193, so no part is cut off.
TEST(Pointer, StartKeepsTheWholeCrossOnScreen)
{
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{0, 0}, {12, 7}}, {{319, 199}, {304, 187}}, {{200, 100}, {200, 100}}};
    for (auto [to, seen] : cases) {
        Machine m;
        marvo::pointer_start(m.g);
        EXPECT_EQ(m.g.pointer.drawn_x, 160);
        EXPECT_EQ(m.g.pointer.drawn_y, 100);
        m.pc.move_mouse(to.first, to.second);
        std::uint16_t x = 0, y = 0, b = 0;
        marvo::mouse_read(m.g, x, y, b);
        EXPECT_EQ(x, seen.first);
        EXPECT_EQ(y, seen.second);
    }
}

TEST(Pointer, CrossIsTwoXorLinesWithTheCentreUntouched)
{
    Machine m;
    paint_pattern(m);
    // A copy of the whole screen, taken before the pointer is drawn.
    marvo::Vga before = m.pc.vga;
    // The colour must not be 0 here, because XOR with 0 changes no pixel and there would be no
    // cross to compare.
    m.g.pointer.colour = 0x5A;
    m.g.bgi.setcolor(77);
    marvo::pointer_start(m.g);
    std::uint8_t value = 0;
    EXPECT_EQ(changed(m, before, &value), cross_at(160, 100));
    EXPECT_EQ(value, 0x5A);
    EXPECT_TRUE(m.g.pointer.visible);
    // Drawing needs its own colour and XOR mode, and both must be put back, or the caller's next
    // drawing would use them.
    EXPECT_EQ(m.g.bgi.getcolor(), 77);
    EXPECT_EQ(m.g.bgi.getwritemode(), marvo::bgi::COPY_PUT);
}

// Drawing the cross a second time removes it, so a repeated hide would bring it back and a
// repeated show would erase it. The visible flag makes the second call do nothing.
TEST(Pointer, ShowAndHideTwiceActOnce)
{
    Machine m;
    paint_pattern(m);
    marvo::Vga before = m.pc.vga;
    m.g.pointer.colour = 3;
    marvo::pointer_start(m.g);
    marvo::pointer_hide(m.g);
    marvo::pointer_hide(m.g);
    EXPECT_TRUE(changed(m, before).empty());
    EXPECT_FALSE(m.g.pointer.visible);
    marvo::pointer_show(m.g);
    marvo::pointer_show(m.g);
    EXPECT_EQ(changed(m, before), cross_at(160, 100));
    EXPECT_EQ(m.g.pointer.colour, 3) << "showing does not advance the colour";
}

// When the mouse has moved, the old cross is erased, the colour goes on by one (9 to 10) and the
// new cross is drawn after a fixed 2 ms. Waiting for the retrace here would make the clock
// difference larger.
TEST(Pointer, UpdateFollowsTheMouseWithoutWaitingForTheRetrace)
{
    Machine m;
    paint_pattern(m);
    marvo::Vga before = m.pc.vga;
    m.g.pointer.colour = 9;
    marvo::pointer_start(m.g);
    m.pc.move_mouse(50, 60);
    std::uint64_t t0 = m.pc.clock_us();
    marvo::pointer_update(m.g);
    EXPECT_EQ(m.pc.clock_us() - t0, 2000u) << "only the 2 ms delay";
    std::uint8_t value = 0;
    EXPECT_EQ(changed(m, before, &value), cross_at(50, 60));
    EXPECT_EQ(value, 10);
    // The update also leaves the position it read in mouse, where other code can take it up.
    EXPECT_EQ(m.g.mouse.read_x, 50);
    EXPECT_EQ(m.g.mouse.read_y, 60);
}

TEST(Pointer, AtRestTheColourCyclesOncePerRetrace)
{
    Machine m;
    paint_pattern(m);
    marvo::Vga before = m.pc.vga;
    marvo::pointer_start(m.g);  // colour 0: drawn, but nothing shows
    EXPECT_TRUE(changed(m, before).empty());
    std::set<int> colours;
    std::uint64_t t0 = m.pc.clock_us();
    // The colour is 8 bits wide, so from 0 the updates give 1 to 255 and then 0 again. 256
    // different values in 256 updates mean that none was skipped or repeated.
    for (int i = 1; i <= 256; ++i) {
        marvo::pointer_update(m.g);
        colours.insert(m.g.pointer.colour);
        std::uint8_t value = 0;
        auto diff = changed(m, before, &value);
        // At colour 0 the pointer counts as drawn but leaves the picture unchanged, so an empty
        // difference is right here.
        if (m.g.pointer.colour == 0) {
            EXPECT_TRUE(diff.empty());
        } else {
            EXPECT_EQ(diff, cross_at(160, 100));
            EXPECT_EQ(value, m.g.pointer.colour);
        }
    }
    EXPECT_EQ(colours.size(), 256u);
    EXPECT_EQ(m.g.pointer.colour, 0);
    // One update a retrace at 70 Hz: 256 of them take a little over 3.6 s.
    double seconds = static_cast<double>(m.pc.clock_us() - t0) / 1e6;
    // 256 / 70.086 is about 3.65 s. An update that missed a retrace each time would take twice as
    // long.
    EXPECT_NEAR(seconds, 256 / 70.086, 0.05);
}

TEST(Pointer, UpdateLeavesTheCallersColourAndCopyMode)
{
    // Moving and resting take different paths through pointer_update, and each has to restore
    // colour and mode.
    for (bool moving : {true, false}) {
        Machine m;
        marvo::pointer_start(m.g);
        m.g.bgi.setcolor(123);
        m.pc.move_mouse(moving ? 60 : 160, moving ? 70 : 100);
        marvo::pointer_update(m.g);
        EXPECT_EQ(m.g.bgi.getcolor(), 123) << moving;
        EXPECT_EQ(m.g.bgi.getwritemode(), marvo::bgi::COPY_PUT) << moving;
        // A line drawn now by the caller replaces the pixels, it does not invert them.
        m.pc.vga.pixel(20, 190) = 0x0F;
        // A line of one pixel, away from both crosses. In copy mode it leaves 123; if XOR were
        // still on, 0x0F and 123 would give 116.
        m.g.bgi.line(20, 190, 20, 190);
        EXPECT_EQ(m.at(20, 190), 123) << moving;
    }
}

// The update returns before any delay, so a hidden pointer costs no time and neither its position
// nor its colour moves on. The erased cross therefore still matches drawn_x and drawn_y.
TEST(Pointer, HiddenPointerIsNotUpdated)
{
    Machine m;
    marvo::pointer_start(m.g);
    marvo::pointer_hide(m.g);
    m.pc.move_mouse(40, 40);
    std::uint64_t t0 = m.pc.clock_us();
    marvo::pointer_update(m.g);
    EXPECT_EQ(m.pc.clock_us(), t0);
    EXPECT_EQ(m.g.pointer.drawn_x, 160);
    EXPECT_EQ(m.g.pointer.colour, 0);
}

TEST(Pointer, KeyboardChosenMeansNoPointerEver)
{
    Machine m(false);
    m.pc.set_mouse_installed(true);
    paint_pattern(m);
    marvo::Vga before = m.pc.vga;
    // A colour other than 0, so that a cross drawn by mistake would show in the comparison.
    m.g.pointer.colour = 40;
    marvo::pointer_start(m.g);
    marvo::pointer_show(m.g);
    marvo::pointer_update(m.g);
    marvo::pointer_hide(m.g);
    EXPECT_TRUE(changed(m, before).empty());
    EXPECT_FALSE(m.g.pointer.visible);
}

}  // namespace
