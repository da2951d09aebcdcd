// The desktop game in a window of a private X server: its console lines, keys sent the way a
// keyboard sends them, and what the window shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "game/data/script_data.h"
#include "game/game.h"
#include "game/graphics/bgi_driver.h"
#include "game/input/action_bar.h"
#include "game/screens/menu.h"
#include "game/script/scan.h"
#include "game/shell/program.h"
#include "platform/desktop/scaling.h"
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
        if (fs::exists(pictures))
            fs::copy_file(pictures, dir_.path / "MARVODAT.FIL");
        else
            dir_.write("MARVODAT.FIL", std::string(16, '\0'));
        dir_.write("SETUP.CFG", std::string{1, 1});
    }

    void TearDown() override
    {
        if (pid_ > 0 && !ended_) xtest::kill_and_reap(pid_);
    }

    // The game in the prepared folder, or `program` in `cwd` with `env` added.
    void start(const fs::path& program = MARVO_GAME, const fs::path& cwd = {}, std::vector<std::string> env = {})
    {
        env.push_back("SDL_AUDIODRIVER=dummy");
        env.push_back("XDG_CONFIG_HOME=" + (dir_.path / "config").string());
        pid_ = xtest::spawn({program.string()}, xvfb_.display(), (cwd.empty() ? dir_.path : cwd).string(),
                            (dir_.path / "stdout.txt").string(), env);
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

    // The whole program on the headless machine in a copy of the player's folder, after
    // `events`: the screen as it stands when they have run out.
    Vga program_screen(const std::string& events)
    {
        const fs::path copy = dir_.path / "headless";
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const char* f : {"VGA256.BGI", "MARVODAT.FIL", "SETUP.CFG"}) fs::copy_file(dir_.path / f, copy / f);
        HeadlessPc pc;
        pc.dir = copy;
        Game game(pc);
        load_stored_script(game.script, assets::stored_script());
        pc.set_events(parse_event_list(events));
        try {
            run_program(game);
        } catch (const ProgramExit&) {
            // The events ran out; the screen is as it stands now.
        }
        return pc.vga;
    }

    // F12 once: the screenshot's pixels (RGB) when its file came within `timeout_ms`.
    std::optional<std::vector<std::uint8_t>> take_screenshot(int timeout_ms = 1000)
    {
        xdotool({"key", "F12"});
        ++shots_;
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        for (int waited = 0; !read_png_rgb(shots_dir() / shot_name(shots_), w, h, rgb); waited += 20) {
            if (waited >= timeout_ms) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return rgb;
    }

    static std::string shot_name(int n)
    {
        char name[32];
        std::snprintf(name, sizeof name, "marvolex-%03d.png", n);
        return name;
    }

    // Where F12 writes: the game's folder, unless a test says otherwise.
    fs::path shots_dir() const { return shots_dir_.empty() ? dir_.path : shots_dir_; }

    // F12 until a screenshot shows `expected` within x0..x1, y0..y1 (both ends included;
    // by default the whole screen: the start-up and the logo come first).
    bool screenshot_shows(const Vga& expected, int timeout_ms, int x0 = 0, int y0 = 0, int x1 = kScreenWidth - 1,
                          int y1 = kScreenHeight - 1)
    {
        const auto want = screen_rgb(expected);
        auto same = [&](const std::vector<std::uint8_t>& rgb) {
            if (rgb.size() != want.size()) return false;
            for (int y = y0; y <= y1; ++y) {
                const std::size_t from =
                    (static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x0)) * 3;
                const std::size_t to = from + static_cast<std::size_t>(x1 - x0 + 1) * 3;
                if (!std::equal(rgb.begin() + static_cast<std::ptrdiff_t>(from),
                                rgb.begin() + static_cast<std::ptrdiff_t>(to),
                                want.begin() + static_cast<std::ptrdiff_t>(from)))
                    return false;
            }
            return true;
        };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto rgb = take_screenshot(); rgb && same(*rgb)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        return false;
    }

    // Whether the window's title becomes `title` within `timeout_ms`.
    bool title_becomes(unsigned long win, const std::string& title, int timeout_ms = 1000)
    {
        for (int waited = 0; waited <= timeout_ms; waited += 20) {
            if (xdotool({"getwindowname", std::to_string(win)}).out == title + "\n") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Whether the window comes to show `expected` within x0..x1, y0..y1 (both ends included)
    // within `timeout_ms`. The window is read from the server, so the game hears nothing of
    // it: F12 is a key, and a key wakes a game that sleeps. Each screen pixel is looked at in
    // its middle, where the scaling blends nothing.
    bool window_shows(unsigned long win, const Vga& expected, int timeout_ms, int x0, int y0, int x1, int y1)
    {
        const auto want = screen_rgb(expected);
        auto same = [&](const xtest::WindowImage& img) {
            const desktop::Rect r = desktop::screen_rect(img.w, img.h, desktop::Aspect::Monitor);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const desktop::Point p = desktop::screen_to_window(r, x, y);
                    const auto got = img.rgb.begin() + (static_cast<std::ptrdiff_t>(p.y) * img.w + p.x) * 3;
                    const auto pixel = want.begin() + (static_cast<std::ptrdiff_t>(y) * kScreenWidth + x) * 3;
                    if (!std::equal(got, got + 3, pixel)) return false;
                }
            }
            return true;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            if (const auto img = xtest::grab_window(xvfb_.display(), win); img && same(*img)) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The game's window focused once it is there, with SETUP.CFG's `monitor` and `control`
    // (mono: no logo); 0 when the window or the menu did not come.
    unsigned long start_at_the_menu(char monitor, char control)
    {
        dir_.write("SETUP.CFG", std::string{monitor, control});
        start();
        const unsigned long win = window(10000);
        if (win == 0) return 0;
        xdotool({"windowfocus", "--sync", std::to_string(win)});
        return screenshot_shows(menu_screen(""), 60000) ? win : 0;
    }

    // Mono (no logo) and the mouse: the menu, then hra; the game's first room is on screen.
    unsigned long start_a_game_with_the_mouse()
    {
        const unsigned long win = start_at_the_menu(2, 2);
        if (win == 0) return 0;
        xdotool({"key", "Down"});
        xdotool({"key", "Return"});
        return win;
    }

    // The window point over screen pixel (x, y).
    desktop::Point window_point(unsigned long win, int x, int y)
    {
        const auto geometry = xdotool({"getwindowgeometry", "--shell", std::to_string(win)});
        int w = 0, h = 0;
        std::istringstream in(geometry.out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("WIDTH=", 0) == 0) w = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) h = std::stoi(line.substr(7));
        }
        return desktop::screen_to_window(desktop::screen_rect(w, h, desktop::Aspect::Monitor), x, y);
    }

    xtest::Xvfb xvfb_;
    test_support::TempDir dir_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int shots_ = 0;       // the F12 screenshots taken so far
    fs::path shots_dir_;  // where they go, when not into dir_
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

// A player's folder with everything the start-up checks want, and no display to open the
// window on: no DISPLAY at all, or one that names no server. The game ends at once with a
// plain reason in Czech and in English (it used to play on in a window drawn into memory).
TEST(DesktopGameWithoutADisplay, EndsAtOnceWithTheReason)
{
    for (const char* display : {"", ":4711"}) {
        SCOPED_TRACE(std::string("DISPLAY=") + display);
        test_support::TempDir dir;
        auto driver = make_vga256_driver();
        dir.write("VGA256.BGI", std::string(driver.begin(), driver.end()));
        dir.write("MARVODAT.FIL", std::string(16, '\0'));
        dir.write("SETUP.CFG", std::string{1, 1});
        // SDL chooses its own video driver here, as on a player's machine.
        const std::string run = std::string("unset SDL_VIDEODRIVER; exec '") + MARVO_GAME + "' 2>&1";
        const pid_t pid =
            xtest::spawn({"/bin/sh", "-c", run}, "", dir.path.string(), (dir.path / "out.txt").string(),
                         {std::string("DISPLAY=") + display, "WAYLAND_DISPLAY=", "SDL_AUDIODRIVER=dummy"});
        ASSERT_GT(pid, 0);
        const auto code = xtest::wait_exit(pid, 10000);
        if (!code) xtest::kill_and_reap(pid);
        EXPECT_EQ(code, std::optional<int>(1));
        const std::string out = dir.read("out.txt");
        EXPECT_EQ(out.rfind("Chyba: Hra potrebuje graficky displej (X11 nebo Wayland) a zadny neni k dispozici.\n"
                            "Error: the game needs a graphical display (X11 or Wayland) and none is available: ",
                            0),
                  0u)
            << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << "nothing else: " << out;
    }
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

// Graphics start as soon as the checks have passed: the window is there, black as a monitor
// after the switch, while the dissolve runs (a third of a second) and before the logo's first
// picture with its stars. What a new window shows before the game's first picture is the
// server's business (black here too), so the test asks the game itself: F12 pressed as soon
// as the window is found takes a black screenshot; later ones show the logo.
TEST_F(DesktopGame, TheWindowOpensBlackBeforeTheDissolveEnds)
{
    const auto lit_in_shot = [this]() -> std::optional<std::size_t> {
        const auto rgb = take_screenshot(2000);
        if (!rgb) return std::nullopt;
        return static_cast<std::size_t>(std::count_if(rgb->begin(), rgb->end(), [](std::uint8_t c) { return c != 0; }));
    };
    // The dissolve's third of a second starts with graphics, and the window opens while it
    // runs (making it takes SDL some 30 ms); on a busy machine the screenshot's key may come
    // later than the dissolve's end, so three starts may try to catch it. A window that
    // opened only after the dissolve would miss it every time.
    std::optional<std::size_t> first;
    for (int attempt = 0; attempt < 3 && first != std::optional<std::size_t>(0); ++attempt) {
        if (attempt > 0) {
            ASSERT_EQ(kill(pid_, SIGTERM), 0);
            ASSERT_TRUE(wait_end(10000).has_value());
            ended_ = false;
            for (int n = 1; n <= shots_; ++n) fs::remove(shots_dir() / shot_name(n));
            shots_ = 0;
        }
        start();
        const unsigned long win = xtest::wait_window(xvfb_.display(), "Marvo Lex", 20000);
        ASSERT_NE(win, 0u) << "the game's window did not appear";
        ASSERT_TRUE(xtest::focus_window(xvfb_.display(), win));
        first = lit_in_shot();
    }
    EXPECT_EQ(first, std::optional<std::size_t>(0)) << "the first screenshot is not the black screen";
    std::optional<std::size_t> lit;
    for (int i = 0; i < 40 && lit.value_or(0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        lit = lit_in_shot();
    }
    EXPECT_GT(lit.value_or(0), 0u) << "the logo did not come";
}

// SIGINT and SIGTERM end the game with 0 while the window shows the logo: the machine holds
// them back while it is awake and lets them in at its next sleep, at most a retrace away.
TEST_F(DesktopGame, SigintAndSigtermDuringTheLogoEndTheGameWithZero)
{
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig == SIGINT ? "SIGINT" : "SIGTERM");
        ended_ = false;
        start();
        ASSERT_NE(xtest::wait_window(xvfb_.display(), "Marvo Lex", 20000), 0u) << "the game's window did not appear";
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // well into the logo
        ASSERT_EQ(kill(pid_, sig), 0);
        EXPECT_EQ(wait_end(10000), std::optional<int>(0));
    }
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
    ASSERT_NE(start_at_the_menu(2, 1), 0u) << "the window or the menu did not come";
    xdotool({"key", "Down"});
    EXPECT_TRUE(screenshot_shows(menu_screen("wait 100\nkey Down\n"), 5000)) << "the arrow did not move to hra";
    xdotool({"key", "ctrl+Pause"});  // Ctrl-Break: nothing
    xdotool({"key", "Up"});
    EXPECT_TRUE(screenshot_shows(menu_screen(""), 5000)) << "the arrow did not move back";
    xdotool({"key", "Escape"});
    EXPECT_EQ(wait_end(10000), std::optional<int>(0));
    EXPECT_EQ(test_support::closing_screen_fault(output()), "");
}

// The window's size and shape are kept between runs, in the player's configuration folder.
TEST_F(DesktopGame, TheWindowIsAsItWasLeft)
{
    unsigned long win = start_at_the_menu(2, 1);
    ASSERT_NE(win, 0u) << "the window or the menu did not come";
    xdotool({"key", "F11"});
    xdotool({"windowsize", "--sync", std::to_string(win), "700", "450"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xdotool({"key", "Escape"});
    ASSERT_EQ(wait_end(10000), std::optional<int>(0));
    EXPECT_EQ(dir_.read("config/marvolex/window.cfg"), "width 700\nheight 450\nshape square\nfullscreen 0\n");
    ended_ = false;
    start();
    win = window(10000);
    ASSERT_NE(win, 0u);
    const auto geometry = xdotool({"getwindowgeometry", "--shell", std::to_string(win)});
    EXPECT_NE(geometry.out.find("WIDTH=700\nHEIGHT=450\n"), std::string::npos) << geometry.out;
}

// A click whose press and release come together (xdotool click, as a touchpad's tap or a
// remote desktop sends it) on the use icon opens the picker by itself, and a second one
// beside the list closes it. The press shows for a while and is then let go by the clock
// alone, so the game must see the release with nothing more from the host. The window is
// read without a word to the game, and the click comes only when nothing timed is left
// that would wake it (the title that F12 changed is back). Whether a game that waits on the
// host for the release goes to sleep first depends on where the click falls between two
// retraces, so the picker is opened a few times.
TEST_F(DesktopGame, AQuickClickOpensThePicker)
{
    const unsigned long win = start_a_game_with_the_mouse();
    ASSERT_NE(win, 0u) << "no game";
    const std::string to_the_room = "wait 1000\nkey Down\nkey Enter\nwait 1000\n";
    // The action bar, away from the pointer in the middle of the screen.
    ASSERT_TRUE(window_shows(win, program_screen(to_the_room), 20000, kActionBarX - 3, kActionBarY - 3, 312, 78))
        << "the first room did not come";
    const desktop::Point use = window_point(win, 238, 16);
    xdotool({"mousemove", "--window", std::to_string(win), std::to_string(use.x), std::to_string(use.y)});
    // The title names the menu's last screenshot for a few seconds, and its return wakes the game.
    ASSERT_TRUE(title_becomes(win, "Marvo Lex", 10000)) << xdotool({"getwindowname", std::to_string(win)}).out;
    const std::string open = to_the_room + "click 238 16\nwait 500\n";
    const Vga picker = program_screen(open), closed = program_screen(open + "click 238 16\nwait 500\n");
    const int px0 = 190, py0 = 29, px1 = 280, py1 = 93;  // the list and the room under it
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE("click " + std::to_string(attempt));
        ASSERT_EQ(xdotool({"click", "1"}).code, 0);
        const bool by_itself = window_shows(win, picker, 5000, px0, py0, px1, py1);
        ASSERT_TRUE(by_itself) << "the picker did not open by itself; "
                               << (screenshot_shows(picker, 3000, px0, py0, px1, py1) ? "a key brought it"
                                                                                      : "nor with a key");
        ASSERT_EQ(xdotool({"click", "1"}).code, 0);
        ASSERT_TRUE(window_shows(win, closed, 5000, px0, py0, px1, py1)) << "the picker did not close";
    }
}

// The window manager's close request (its close button) in a game opens the quit dialog, as
// Alt+X does; No goes on playing. The window is never smaller than the 1x picture.
TEST_F(DesktopGame, TheCloseButtonInAGameOpensTheQuitDialog)
{
    const unsigned long win = start_a_game_with_the_mouse();
    ASSERT_NE(win, 0u) << "no game";
    const auto hints = xtest::run({"xprop", "-id", std::to_string(win), "WM_NORMAL_HINTS"}, xvfb_.display(), 5000);
    EXPECT_NE(hints.out.find("minimum size: 320 by 240"), std::string::npos) << hints.out;
    // The pointer rests below the dialog, in both.
    const Vga dialog =
        program_screen("wait 1000\nkey Down\nkey Enter\nwait 1000\nmove 20 190\nwait 300\nclose\nwait 500\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const desktop::Point below = window_point(win, 20, 190);
    xdotool({"mousemove", "--window", std::to_string(win), std::to_string(below.x), std::to_string(below.y)});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(xtest::close_window(xvfb_.display(), win));
    EXPECT_TRUE(screenshot_shows(dialog, 5000, 78, 65, 78 + 164, 65 + 75)) << "no quit dialog";
    EXPECT_FALSE(wait_end(500)) << "the game ended";
    // No is chosen at once with the keys; Enter takes it and the game goes on.
    xdotool({"key", "Return"});
    EXPECT_FALSE(wait_end(1000)) << "the game ended";
    // F12 names its file, in the folder the game was started in, in the title for a few seconds.
    EXPECT_TRUE(take_screenshot());
    EXPECT_TRUE(title_becomes(win, "Marvo Lex - " + shot_name(shots_)))
        << xdotool({"getwindowname", std::to_string(win)}).out;
}

// Installed and started from another folder (as from the desktop's menu, in the home
// folder), F12 writes beside the saved games in the player's folder, and the title names
// the whole path; nothing is written into the folder it was started in.
TEST_F(DesktopGame, InstalledItsScreenshotsGoToThePlayersFolder)
{
    const fs::path prefix = dir_.path / "prefix", cwd = dir_.path / "home", player = dir_.path / "data" / "marvolex";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/marvolex");
    fs::create_directories(cwd);
    fs::copy_file(MARVO_GAME, prefix / "bin/marvolex");
    for (const char* f : {"VGA256.BGI", "MARVODAT.FIL"}) fs::copy_file(dir_.path / f, prefix / "share/marvolex" / f);
    start(prefix / "bin/marvolex", cwd, {"HOME=" + cwd.string(), "XDG_DATA_HOME=" + (dir_.path / "data").string()});
    const unsigned long win = window(20000);
    ASSERT_NE(win, 0u) << output();
    ASSERT_EQ(xdotool({"windowfocus", "--sync", std::to_string(win)}).code, 0);
    shots_dir_ = player;
    ASSERT_TRUE(take_screenshot(2000)) << "no screenshot in " << player;
    EXPECT_TRUE(title_becomes(win, "Marvo Lex - " + (player / "marvolex-001.png").string()))
        << xdotool({"getwindowname", std::to_string(win)}).out;
    EXPECT_TRUE(fs::is_empty(cwd)) << "a file in the folder the game was started in";
    EXPECT_FALSE(fs::exists(dir_.path / "marvolex-001.png"));
}

}  // namespace
}  // namespace marvo
