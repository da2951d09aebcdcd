// The desktop game in a window of a private X server: its console lines, keys sent the way a
// keyboard sends them, and what the window shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "game/graphics/bgi_driver.h"
#include "game/shell/shutdown.h"
#include "tests/desktop/x_session.h"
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

    xtest::Xvfb xvfb_;
    test_support::TempDir dir_;
    pid_t pid_ = -1;
    bool ended_ = false;
};

TEST_F(DesktopGame, AMissingFileIsReportedOnTheConsoleAndEndsWithOne)
{
    fs::remove(dir_.path / "MARVODAT.FIL");
    start();
    EXPECT_EQ(wait_end(20000), std::optional<int>(1));
    EXPECT_EQ(output(), "Chyba 04: Chybi soubor MARVODAT.FIL.\n");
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
    const std::string out = output();
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "");
    std::getline(lines, line);
    EXPECT_EQ(line, "Dekujeme za hrani hry MARVO LEXA - verze 2.1");
    for (std::string_view notice : kNoticeBlock) {
        std::getline(lines, line);
        EXPECT_EQ(line, notice);
    }
    std::getline(lines, line);
    EXPECT_NE(std::find(kSlogans.begin(), kSlogans.end(), line), kSlogans.end()) << line;
}

}  // namespace
}  // namespace marvo
