// The desktop game in a window of a private X server: its console lines, keys sent the way a
// keyboard sends them, and what the window shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "game/game.h"
#include "game/graphics/bgi_driver.h"
#include "game/screens/menu.h"
#include "platform/headless/event_list.h"
#include "platform/headless/headless_pc.h"
#include "platform/screenshot.h"
#include "tests/desktop/x_session.h"
#include "tests/support/closing_screen.h"
#include "tests/support/temp_dir.h"

namespace marvo {
namespace {

namespace fs = std::filesystem;

class DesktopGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!xvfb_.start(why)) GTEST_SKIP() << "desktop test skipped: no X server could start (" << why << ")";
        if (xtest::run({"xdotool", "version"}, xvfb_.display(), 5000).code != 0)
            GTEST_SKIP() << "desktop test skipped: xdotool is not installed";
        auto driver = make_vga256_driver();
        dir_.write("VGA256.BGI", std::string(driver.begin(), driver.end()));
        // The room pictures when the build made them; the start-up only needs the file there.
        const fs::path pictures = fs::path(MARVO_DIST) / "MARVODAT.FIL";
        if (fs::exists(pictures)) fs::copy_file(pictures, dir_.path / "MARVODAT.FIL");
        else dir_.write("MARVODAT.FIL", std::string(16, '\0'));
        dir_.write("SETUP.CFG", std::string{1, 1});
    }

    void TearDown() override
    {
        if (pid_ > 0 && !ended_) xtest::kill_and_reap(pid_);
    }

    void start()
    {
        pid_ = xtest::spawn({MARVO_GAME}, xvfb_.display(), dir_.path.string(), (dir_.path / "stdout.txt").string(),
                            {"SDL_AUDIODRIVER=dummy"});
        ASSERT_GT(pid_, 0);
    }

    xtest::RunResult xdotool(std::vector<std::string> args, int timeout_ms = 5000)
    {
        args.insert(args.begin(), "xdotool");
        return xtest::run(args, xvfb_.display(), timeout_ms);
    }

    // The game's window, once it is there (0 when it did not come within the time).
    unsigned long window(int timeout_ms)
    {
        auto found = xdotool({"search", "--sync", "--name", "^Marvo Lex$"}, timeout_ms);
        return found.code == 0 ? std::stoul(found.out) : 0;
    }

    std::optional<int> wait_end(int timeout_ms)
    {
        auto code = xtest::wait_exit(pid_, timeout_ms);
        ended_ = code.has_value();
        return code;
    }

    std::string output() { return dir_.read("stdout.txt"); }

    // The menu as the headless machine shows it after `keys`, with the arrow where they put it.
    static Vga menu_screen(const std::string& keys)
    {
        HeadlessPc pc;
        Game game(pc);
        game.config.monitor = 2;
        if (!keys.empty()) pc.set_events(parse_event_list(keys));
        try {
            main_menu(game);
        } catch (const ProgramExit&) {
            // The menu waits for the next key; the screen is as it stands now.
        }
        return pc.vga;
    }

    // F12 until a screenshot shows `expected` (the start-up and the logo come first).
    bool screenshot_shows(const Vga& expected, int timeout_ms)
    {
        const auto want = screen_rgb(expected);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            xdotool({"key", "F12"});
            ++shots_;
            char name[32];
            std::snprintf(name, sizeof name, "marvolex-%03d.png", shots_);
            int w = 0, h = 0;
            std::vector<std::uint8_t> rgb;
            for (int i = 0; i < 50 && !read_png_rgb(dir_.path / name, w, h, rgb); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (rgb == want) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return false;
    }

    xtest::Xvfb xvfb_;
    test_support::TempDir dir_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int shots_ = 0;  // the F12 screenshots taken so far
};

TEST_F(DesktopGame, AMissingFileIsReportedOnTheConsoleAndEndsWithOne)
{
    fs::remove(dir_.path / "MARVODAT.FIL");
    start();
    EXPECT_EQ(wait_end(20000), std::optional<int>(1));
    EXPECT_EQ(output(), "Chyba 04: Chybi soubor MARVODAT.FIL.\n");
}

// The start-up checks speak on the terminal before anything is drawn, so the game needs
// no display for them and never opens a window: here there is no X server to open one on.
TEST(DesktopGameWithoutADisplay, TheStartUpChecksSpeakOnTheTerminalAndEnd)
{
    test_support::TempDir dir;
    dir.write("VGA256.BGI", "");
    const pid_t pid = xtest::spawn({MARVO_GAME}, "", dir.path.string(), (dir.path / "stdout.txt").string(),
                                   {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(pid, 0);
    const auto code = xtest::wait_exit(pid, 20000);
    if (!code) xtest::kill_and_reap(pid);
    EXPECT_EQ(code, std::optional<int>(1));
    EXPECT_EQ(dir.read("stdout.txt"),
              "Chyba 02: Chybi soubor SETUP.CFG. Nastavte parametry souborem SETUP.EXE.\n"
              "Chyba 04: Chybi soubor MARVODAT.FIL.\n");
}

// A write past a file size limit must fail as on a full disk (the save's box), not kill the
// game with the limit's signal: the running game ignores it.
TEST_F(DesktopGame, IgnoresTheSignalOfAFileSizeLimit)
{
    start();
    ASSERT_NE(window(20000), 0u) << output();
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line, ignored;
    while (std::getline(status, line))
        if (line.rfind("SigIgn:", 0) == 0) ignored = line.substr(7);
    ASSERT_FALSE(ignored.empty()) << "no SigIgn line";
    const unsigned long long mask = std::stoull(ignored, nullptr, 16);
    EXPECT_TRUE(mask >> (SIGXFSZ - 1) & 1) << "SigIgn:" << ignored;
}

// Esc until the program ends: the first may stop the logo, the next is konec in the menu.
TEST_F(DesktopGame, EscInTheMenuEndsWithTheClosingScreen)
{
    start();
    std::optional<int> code;
    for (int i = 0; i < 100 && !code; ++i) {
        auto found = xdotool({"search", "--name", "^Marvo Lex$"}, 2000);
        if (found.code == 0) {
            std::string win = found.out.substr(0, found.out.find('\n'));
            xdotool({"windowfocus", "--sync", win});
            xdotool({"key", "Escape"});
        }
        code = wait_end(300);
    }
    EXPECT_EQ(code, std::optional<int>(0));
    EXPECT_EQ(test_support::closing_screen_fault(output()), "");
}

// On a mono monitor (no logo, so the test does not wait for it): the menu in its greys, the
// arrow moved by the keys, Ctrl-Break without effect, Esc as konec.
TEST_F(DesktopGame, ShowsTheMenuAndAnswersKeys)
{
    dir_.write("SETUP.CFG", std::string{2, 1});
    start();
    const unsigned long win = window(10000);
    ASSERT_NE(win, 0u) << "the game's window did not appear";
    ASSERT_EQ(xdotool({"windowfocus", "--sync", std::to_string(win)}).code, 0);
    EXPECT_TRUE(screenshot_shows(menu_screen(""), 60000)) << "the menu did not come";
    xdotool({"key", "Down"});
    EXPECT_TRUE(screenshot_shows(menu_screen("wait 100\nkey Down\n"), 5000)) << "the arrow did not move to hra";
    xdotool({"key", "ctrl+Pause"});  // Ctrl-Break: nothing
    xdotool({"key", "Up"});
    EXPECT_TRUE(screenshot_shows(menu_screen(""), 5000)) << "the arrow did not move back";
    xdotool({"key", "Escape"});
    EXPECT_EQ(wait_end(10000), std::optional<int>(0));
    EXPECT_EQ(test_support::closing_screen_fault(output()), "");
}

}  // namespace
}  // namespace marvo
