// The picture of the action bar with the take picker open, as the player sees it: the golden
// picture docs/action-bar-picker.png shows. The test writes it into the build folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "box_fixture.h"
#include "game/graphics/text.h"
#include "game/input/action_bar.h"
#include "game/input/pointer.h"
#include "game/popups/picker.h"
#include "platform/screenshot.h"
#include "tests/support/golden.h"

namespace {

using box_test::kam;
using box_test::Machine;

TEST(Screenshot, ActionBarWithAnOpenPicker)
{
    Machine m(true);
    m.pc.watch = false;
    m.pc.set_shots_dir(MARVO_SHOTS_DIR);
    marvo::action_bar_draw(m.g);
    // The message window's first line, clear of the picker and its black margin.
    marvo::draw_text(m.g, 8, 85, kam("Jsi v hale."), 241);
    marvo::pointer_start(m.g);
    // The take icon was clicked: framed, as the input loop leaves it.
    m.g.input.current_action = marvo::kIconTake;
    m.g.input.click_x = 180;
    m.g.input.click_y = 16;
    marvo::action_frame(m.g, marvo::kIconTake, marvo::kFrameColour);

    marvo::PickList list;
    const char* items[] = {"baterka", "klíč", "lano", "šroubovák", "páčidlo", "rukavice", "mapa vily"};
    for (int i = 0; i < 7; ++i) list[static_cast<std::size_t>(i + 1)] = kam(items[i]);
    // Scroll down once with the bar, rest on the second row, take the picture, then choose.
    m.events("click 217 87\nwait 200\nmove 190 57\nwait 300\nmove 191 57\nshot action-bar-picker\nwait 100\npress\n");
    EXPECT_EQ(marvo::pick_object(m.g, 135, 29,
                                 "V\xB7"
                                 "e\xB7"
                                 "z\xB7"
                                 "m\xB7"
                                 "i",
                                 7, list),
              3);

    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(marvo::read_png_rgb(std::string(MARVO_SHOTS_DIR) + "/action-bar-picker.png", w, h, rgb));
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 200);
    // The picker's outer frame and the take icon's selection frame in their colours.
    auto same = [&](int x, int y, std::uint8_t index) {
        marvo::Vga painted = m.pc.vga;
        painted.frame.fill(index);
        std::vector<std::uint8_t> want = marvo::screen_rgb(painted);
        std::size_t at = 3 * static_cast<std::size_t>(320 * y + x);
        return std::equal(want.begin(), want.begin() + 3, rgb.begin() + static_cast<std::ptrdiff_t>(at));
    };
    EXPECT_TRUE(same(135, 29, 245));
    EXPECT_TRUE(same(225, 95, 245));
    EXPECT_TRUE(same(307 - 138 - 3, 4, 250));
    EXPECT_TRUE(test_support::matches_golden_picture(std::string(MARVO_SHOTS_DIR) + "/action-bar-picker.png",
                                                     std::string(MARVO_GOLDEN_DIR) + "/action-bar-picker.png",
                                                     MARVO_ACTUAL_DIR));
}

}  // namespace
