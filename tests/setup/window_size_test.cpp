// setup in a terminal window one row short of its screen, as a desktop's menu entry opens
// one (80 x 24): it asks the window to grow, and shows its menu once the window has; a
// window that does not grow gets the plain reason, as before. The test is the terminal: it
// holds the pseudo-terminal's other end, reads what setup sends and resizes on request.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

class SmallWindow {
public:
    explicit SmallWindow(const std::string& folder)
    {
        winsize ws{};
        ws.ws_row = 24;
        ws.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::execl(MARVO_SETUP, MARVO_SETUP, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~SmallWindow()
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    SmallWindow(const SmallWindow&) = delete;
    SmallWindow& operator=(const SmallWindow&) = delete;

    bool started() const { return pid_ > 0; }

    // Reads what setup sends until `text` has come (true) or 5 s have passed.
    bool wait_for(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline || !read_for(100)) return false;
        }
        return true;
    }

    // Reads what comes within `ms`; false once setup's end of the terminal is closed.
    bool read_for(int ms)
    {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return true;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        output.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    void resize(unsigned short rows, unsigned short cols)
    {
        winsize ws{};
        ws.ws_row = rows;
        ws.ws_col = cols;
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }

    void type(const std::string& keys) { EXPECT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }

    // The exit status once setup has ended within 5 s.
    std::optional<int> status()
    {
        for (int i = 0; i < 250; ++i) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            if (!read_for(20)) ::usleep(20'000);
        }
        return std::nullopt;
    }

    std::string output;

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
};

constexpr char kAskedToGrow[] = "\x1b[8;25;80t";

TEST(SetupInASmallWindow, AsksTheWindowToGrowAndShowsItsMenuOnceItHas)
{
    test_support::TempDir dir;
    SmallWindow w(dir.path.string());
    ASSERT_TRUE(w.started());
    ASSERT_TRUE(w.wait_for(kAskedToGrow)) << w.output;
    w.resize(25, 80);
    EXPECT_TRUE(w.wait_for("Klávesnice")) << "no menu: " << w.output;
    w.type("\x1b");
    EXPECT_EQ(w.status(), std::optional<int>(1));
    EXPECT_EQ(w.output.find("příliš malý"), std::string::npos) << w.output;
}

TEST(SetupInASmallWindow, AWindowThatDoesNotGrowGetsTheReason)
{
    test_support::TempDir dir;
    SmallWindow w(dir.path.string());
    ASSERT_TRUE(w.started());
    ASSERT_TRUE(w.wait_for(kAskedToGrow)) << w.output;
    EXPECT_TRUE(w.wait_for("setup: terminál 80 x 24 je příliš malý, nutno aspoň 80 x 25")) << w.output;
    EXPECT_EQ(w.status(), std::optional<int>(1));
    EXPECT_EQ(w.output.find("Klávesnice"), std::string::npos) << w.output;
}

}  // namespace
