// Kept apart because term.h defines macros for every terminal capability name.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include <curses.h>
#include <term.h>

#include "setup/terminal.h"

namespace marvo::setup {

// The first failed check decides the answer. Size comes last, so too_small also tells run_setup
// that the other checks passed and that asking for a larger window is worthwhile.
TerminalProblem terminal_problem()
{
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return {"standardní vstup a výstup musí být terminál", "standard input and output must be a terminal"};
    int err = 0;
    const char* term = std::getenv("TERM");
    const std::string name = term && *term ? term : "(none)";
    // With an error pointer given, setupterm returns ERR; with a null one it would print its own
    // message and exit.
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK)
        return {"typ terminálu " + name + " není známý (TERM)", "the terminal type " + name + " is not known (TERM)"};
    const int colour_count = tigetnum("colors");
    int rows = 0, cols = 0;
    winsize ws{};
    // A terminal can report 0 x 0, so the terminfo size stands in for it. A capability missing
    // there is negative and fails the size check below.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    } else {
        rows = tigetnum("lines");
        cols = tigetnum("cols");
    }
    // tigetstr gives null for an absent capability and -1 for a name that is not a string
    // capability.
    const bool addressable = tigetstr("cup") != nullptr && tigetstr("cup") != reinterpret_cast<char*>(-1);
    // The capabilities must all be read before this, as it frees the entry they come from.
    del_curterm(cur_term);
    if (!addressable)
        return {"terminál typu " + name + " neumí umístit kurzor",
                "the terminal type " + name + " cannot place the cursor"};
    const std::string colours = std::to_string(colour_count < 0 ? 0 : colour_count);
    if (colour_count < 8)
        return {"terminál typu " + name + " má " + colours + " barev; setup potřebuje aspoň 8",
                "the terminal type " + name + " has " + colours + " colours; setup needs at least 8", true};
    const std::string size = std::to_string(cols) + " x " + std::to_string(rows);
    const std::string needed = std::to_string(kColumns) + " x " + std::to_string(kRows);
    if (rows < kRows || cols < kColumns)
        return {"terminál " + size + " je příliš malý, nutno aspoň " + needed,
                "the terminal is " + size + "; at least " + needed + " is needed", true, true};
    return {};
}

void ask_for_screen_size()
{
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) return;
    // The size change comes as SIGWINCH; held back until it is taken here.
    sigset_t winch, before;
    // Blocked before the request is written, so an answer that comes before the wait begins stays
    // pending.
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    if (::sigprocmask(SIG_BLOCK, &winch, &before) != 0) return;
    // A side that is already large enough is kept: 100 x 24 asks for 25 rows and 100 columns.
    const int rows = std::max<int>(ws.ws_row, kRows), cols = std::max<int>(ws.ws_col, kColumns);
    const std::string ask = "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
    if (::write(STDOUT_FILENO, ask.data(), ask.size()) == static_cast<ssize_t>(ask.size())) {
        // Half a second at most, so a terminal that does not answer cannot hold up the start; the
        // caller measures the size again.
        const timespec moment{0, 500'000'000};
        ::sigtimedwait(&winch, nullptr, &moment);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace marvo::setup
