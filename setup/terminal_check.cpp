// Kept apart because term.h defines macros for every terminal capability name.
#include <sys/ioctl.h>
#include <unistd.h>

#include <curses.h>
#include <term.h>

#include "setup/terminal.h"

namespace marvo::setup {

bool terminal_fits()
{
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return false;
    const int colour_count = tigetnum("colors");
    int rows = 0, cols = 0;
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    } else {
        rows = tigetnum("lines");
        cols = tigetnum("cols");
    }
    const bool addressable = tigetstr("cup") != nullptr && tigetstr("cup") != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return addressable && colour_count >= 8 && rows >= kRows && cols >= kColumns;
}

}  // namespace marvo::setup
