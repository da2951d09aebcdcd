// The game loop on the headless machine with the session's fixture world and a small
// picture file: the screens a player sees, compared with golden pictures that have been
// looked at, and the dark tomb's black picture area.
// MARVO_RECORD_GOLDENS=1 writes the goldens instead (look at them before committing); a
// screen without a golden yet is skipped with a note.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/game.h"
#include "tools/script/script_source.h"
#include "game/script/world.h"
#include "game/shell/play.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/screenshot.h"
#include "tests/shell/played_game.h"

namespace {

namespace fs = std::filesystem;

void expect_golden(const marvo::Vga& vga, const std::string& name)
{
    const fs::path golden = fs::path(MARVO_GOLDEN_DIR) / (name + ".png");
    if (std::getenv("MARVO_RECORD_GOLDENS")) {
        fs::create_directories(golden.parent_path());
        ASSERT_TRUE(marvo::write_screen_png(vga, golden));
        GTEST_SKIP() << "recorded " << golden;
    }
    if (!fs::exists(golden)) GTEST_SKIP() << golden << " not recorded yet: MARVO_RECORD_GOLDENS=1, then look at it";
    int w = 0, h = 0;
    std::vector<std::uint8_t> want;
    ASSERT_TRUE(marvo::read_png_rgb(golden, w, h, want));
    const auto got = marvo::screen_rgb(vga);
    if (got != want) {
        fs::create_directories(MARVO_ACTUAL_DIR);
        marvo::write_screen_png(vga, fs::path(MARVO_ACTUAL_DIR) / (name + ".png"));
        ADD_FAILURE() << name << " differs from its golden; the screen is in " << MARVO_ACTUAL_DIR;
    }
}

// From icon 1: Down, Down, Right frames "north".
constexpr char kToKitchen[] = "key Down\nkey Down\nkey Right\nkey Enter\n";

TEST(PlayScreen, TheYardAfterSetUp)
{
    shell_test::PlayedGame<> game("");
    expect_golden(game.pc.vga, "yard-after-set-up");
}

TEST(PlayScreen, TheKitchenAfterAMove)
{
    shell_test::PlayedGame<> game(kToKitchen);
    expect_golden(game.pc.vga, "kitchen-after-a-move");
}

TEST(PlayScreen, ReportsInTheMessageWindow)
{
    // The key taken, the inventory, the step count.
    shell_test::PlayedGame<> game("key Enter\nkey Enter\nkey Tab\nkey Alt+P\n");
    expect_golden(game.pc.vga, "reports");
}

TEST(PlayScreen, AFullWindowScrolls)
{
    std::string events = kToKitchen;
    for (int i = 0; i < 9; ++i) events += "key Alt+P\n";  // 3 + 1 + 9 lines: the first two scrolled away
    shell_test::PlayedGame<> game(events);
    expect_golden(game.pc.vga, "scrolled-window");
}

}  // namespace
