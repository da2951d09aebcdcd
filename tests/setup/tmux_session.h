// The real setup program in a terminal of its own: a private tmux server per session,
// driven with send-keys and read back with capture-pane.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/setup/terminal_screen.h"

namespace setup_test {

struct SessionOptions {
    int columns = 80;
    int rows = 25;
    std::string term = "tmux-256color";
    bool remove_work_dir = false;   // the program runs in a folder that no longer exists
    bool no_file_may_grow = false;  // the program runs under `ulimit -f 0`
};

class TmuxSession {
public:
    // Runs `program` in `work_dir`; its exit status and whether the terminal's input modes
    // came back are written to files in `out_dir`.
    TmuxSession(const std::string& program, const std::filesystem::path& work_dir, const std::filesystem::path& out_dir,
                const SessionOptions& options = {});
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;
    ~TmuxSession();

    void send_keys(const std::string& keys);
    ScreenRows screen();
    // Polls the screen until `ready` holds; false after the time-out.
    bool wait_for_screen(const std::function<bool(const ScreenRows&)>& ready, double seconds = 15);
    // Waits for the program to end; its exit status (128 + n after signal n).
    std::optional<int> wait_for_exit(double seconds = 15);
    bool input_modes_restored() const;
    std::string pane_format(const std::string& format);
    // The process id of the program while it runs.
    std::optional<pid_t> program_pid();

    const SessionOptions& options() const { return options_; }

private:
    std::string tmux(const std::string& args);

    std::string socket_;
    std::filesystem::path out_dir_;
    SessionOptions options_;
};

}  // namespace setup_test
