// The game loop on the headless machine with the session's fixture world and a small
// picture file: the screens a player sees, compared with golden pictures that have been
// looked at, and the dark tomb's black picture area.
// The goldens follow tests/support/golden.h (MARVO_RECORD_GOLDENS=1 writes them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/script/world.h"
#include "game/shell/play.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "tests/shell/played_game.h"
#include "tests/support/golden.h"
#include "tools/script/script_source.h"

namespace {

namespace fs = std::filesystem;

void expect_golden(const marvo::Vga& vga, const std::string& name)
{
    EXPECT_TRUE(
        test_support::matches_golden_screen(vga, fs::path(MARVO_GOLDEN_DIR) / (name + ".png"), MARVO_ACTUAL_DIR));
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
