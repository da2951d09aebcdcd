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
#include "game/script/script_source.h"
#include "game/script/world.h"
#include "game/shell/play.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/screenshot.h"
#include "tests/support/night_pictures.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A game in a fresh folder with the picture file, played with `events` in keyboard mode
// until the events run out.
struct PlayedGame {
    test_support::TempDir dir;
    marvo::HeadlessPc pc;
    marvo::Game g{pc};

    explicit PlayedGame(const std::string& events)
    {
        const auto pictures = test_support::night_picture_file(8);
        dir.write("MARVODAT.FIL", std::string(pictures.begin(), pictures.end()));
        pc.dir = dir.path;
        pc.set_mouse_installed(false);
        g.config = marvo::SetupConfig{1, 1};
        g.mouse.present = false;
        const auto source = marvo::convert_script_source(read_text(fs::path(MARVO_SESSIONS_DIR) / "fixtures/yard.txt"));
        g.script = marvo::make_script_store(source.text);
        marvo::clear_world_tables(g.world);
        pc.set_events(marvo::parse_event_list(events));
        try {
            marvo::play(g);
        } catch (const marvo::ProgramExit& e) {
            EXPECT_EQ(e.code, marvo::HeadlessPc::kEventsExhausted);
        }
    }
};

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
    PlayedGame game("");
    expect_golden(game.pc.vga, "yard-after-set-up");
}

TEST(PlayScreen, TheKitchenAfterAMove)
{
    PlayedGame game(kToKitchen);
    expect_golden(game.pc.vga, "kitchen-after-a-move");
}

TEST(PlayScreen, ReportsInTheMessageWindow)
{
    // The key taken, the inventory, the step count.
    PlayedGame game("key Enter\nkey Enter\nkey Tab\nkey Alt+P\n");
    expect_golden(game.pc.vga, "reports");
}

TEST(PlayScreen, AFullWindowScrolls)
{
    std::string events = kToKitchen;
    for (int i = 0; i < 6; ++i) events += "key Alt+P\n";
    PlayedGame game(events);
    expect_golden(game.pc.vga, "scrolled-window");
}

}  // namespace
