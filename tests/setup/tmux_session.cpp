/*
 * Runs a program inside a tmux server of its own and talks to it through shell commands and small
 * files. The constructor writes a script and starts a detached session on it; keys, screen
 * contents and pane formats then go through tmux(), while the process id, the exit status and the
 * verdict on the terminal modes come from files the script writes. The script writes the verdict
 * before the status, so input_modes_restored() means something only after wait_for_exit() has
 * returned a status.
 */
#include "tests/setup/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/read_text.h"

namespace setup_test {

namespace fs = std::filesystem;

namespace {

std::string quote(const std::string& s)
{
    // A single quote cannot stand inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string run(const std::string& command)
{
    // The exit status is dropped, so a command that fails without output looks the same as one
    // with nothing to say.
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

template <class Ready>
bool poll_until(Ready ready, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // The condition is tested before the clock, so it gets at least one try even with a
        // time-out of zero.
        if (ready()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

TmuxSession::TmuxSession(const std::string& program, const fs::path& work_dir, const fs::path& out_dir,
                         const SessionOptions& options)
    : out_dir_(out_dir), options_(options)
{
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter the sessions
    // within one process.
    socket_ = "marvo-setup-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    // The shell around the program notes its exit status and compares the terminal's
    // modes before and after; then it stays, so the last screen can be read.
    std::ofstream script(out_dir / "run.sh");
    // If the folder cannot be entered, the script stops before it writes an exit status, and
    // wait_for_exit() runs into its time-out.
    script << "cd " << quote(work_dir.string()) << " || exit 1\n";
    // Comes after the cd, so the shell and the program it starts stand in a folder that is already
    // gone. rmdir removes it only if it is empty.
    if (options.remove_work_dir) script << "rmdir " << quote(work_dir.string()) << "\n";
    // The inner shell writes its own process id and then becomes the program through exec, so the
    // id in the file is the program's. The size limit comes after that write, which it would
    // block, and holds only for the inner shell, so the outer one can still write stty and rc.
    script << "before=$(stty -g)\n"
           << "sh -c 'echo $$ > \"$0\"; " << (options.no_file_may_grow ? "ulimit -f 0; " : "") << "exec \"$@\"' "
           << quote((out_dir / "pid").string()) << " env TERM=" << quote(options.term)
           << " LANG=C.UTF-8 LC_ALL=C.UTF-8 " << quote(program) << "\n"
           << "rc=$?\n"
           << "after=$(stty -g)\n"
           << "[ \"$before\" = \"$after\" ] && echo same > " << quote((out_dir / "stty").string()) << "\n"
           << "echo $rc > " << quote((out_dir / "rc").string()) << "\n"
           << "exec sleep 600\n";
    // Closing flushes the script to disk before tmux starts a shell that reads it.
    script.close();
    // Quoted twice because two shells read it: the one popen starts and the one tmux runs the
    // command with.
    tmux("new-session -d -x " + std::to_string(options.columns) + " -y " + std::to_string(options.rows) + " " +
         quote("sh " + quote((out_dir / "run.sh").string())));
}

// The server is private to this session, so this also ends the sleeping script and touches no
// other tmux.
TmuxSession::~TmuxSession() { tmux("kill-server"); }

std::string TmuxSession::tmux(const std::string& args)
{
    // Clearing TMUX lets the tests run from inside a tmux session, and the empty configuration
    // keeps the user's own settings out.
    return run("env -u TMUX tmux -u -f /dev/null -L " + socket_ + " " + args + " 2>/dev/null");
}

// The keys go to the shell unquoted, so a caller can name several, separated by spaces, and must
// quote special characters itself.
void TmuxSession::send_keys(const std::string& keys) { tmux("send-keys -t 0 " + keys); }

ScreenRows TmuxSession::screen()
{
    return parse_capture(tmux("capture-pane -t 0 -p -e"), options_.rows, options_.columns);
}

bool TmuxSession::wait_for_screen(const std::function<bool(const ScreenRows&)>& ready, double seconds)
{
    return poll_until([&] { return ready(screen()); }, seconds);
}

std::optional<int> TmuxSession::wait_for_exit(double seconds)
{
    // The redirection creates the file before echo fills it, so only the newline shows that the
    // number is complete.
    if (!poll_until([&] { return test_support::read_text(out_dir_ / "rc").find('\n') != std::string::npos; }, seconds))
        return std::nullopt;
    return std::stoi(test_support::read_text(out_dir_ / "rc"));
}

bool TmuxSession::input_modes_restored() const { return test_support::read_text(out_dir_ / "stty") == "same\n"; }

std::string TmuxSession::pane_format(const std::string& format)
{
    // Without the quotes the shell would take a leading # for the start of a comment.
    std::string s = tmux("display-message -t 0 -p " + quote(format));
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

std::optional<pid_t> TmuxSession::program_pid()
{
    std::istringstream written(test_support::read_text(out_dir_ / "pid"));
    pid_t pid = 0;
    // Nothing to parse means the id has not been written yet. The file stays after the program
    // ends, so an id alone does not show that it still runs.
    if (written >> pid) return pid;
    return std::nullopt;
}

}  // namespace setup_test
