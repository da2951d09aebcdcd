// A private X server for a test, the programs run on it, and what its windows show.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marvo::xtest {

// Xvfb on a display number it picks itself (-displayfd), stopped with the object.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb();
    // False, with the reason, when there is no Xvfb or it does not come up.
    bool start(std::string& error);
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Starts `argv` on `display` in `cwd`, standard output into `stdout_path`, with `env` (NAME=VALUE)
// added to the environment. -1 when fork fails; a program that cannot be run exits with 127.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, const std::string& cwd,
            const std::string& stdout_path, const std::vector<std::string>& env = {});
// The exit code (128 + signal when killed), or nothing when it has not ended within `timeout_ms`.
std::optional<int> wait_exit(pid_t pid, int timeout_ms);
void kill_and_reap(pid_t pid);

struct RunResult {
    int code = -1;  // -1: timed out (and killed); 127: not found
    std::string out;
};
// Runs a short command on `display` and collects its standard output.
RunResult run(const std::vector<std::string>& argv, const std::string& display, int timeout_ms);

// The mapped top-level window named `name`, looked for every few milliseconds (xdotool's
// --sync looks twice a second); 0 when it did not come within `timeout_ms`.
unsigned long wait_window(const std::string& display, const std::string& name, int timeout_ms);

// What a window shows, as 8-bit RGB row by row.
struct WindowImage {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
};
std::optional<WindowImage> grab_window(const std::string& display, unsigned long window);

// Puts `keysym` (an X keysym name such as "ecaron") on a free key of the server's keyboard
// for good, so a key press of it reaches a program with its mapping already settled.
bool bind_keysym(const std::string& display, const std::string& keysym);

// Gives the window the keyboard, as xdotool's windowfocus --sync does, without starting a
// program for it: where a test races the game's own clock, that start can cost the race.
bool focus_window(const std::string& display, unsigned long window);

// Asks the window to close, as a window manager does when its close button is pressed.
bool close_window(const std::string& display, unsigned long window);

}  // namespace marvo::xtest
