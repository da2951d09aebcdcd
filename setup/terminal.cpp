#include "setup/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include <curses.h>

#include "platform/kamenicky.h"
#include "platform/keys.h"

namespace marvo::setup {

namespace {

// The PC's colour numbers 0..7 in curses' order (curses: red is 1, blue is 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The scan codes of the extended keys a terminal can send (the rest are ignored anyway).
std::uint8_t scan_code(int curses_key)
{
    switch (curses_key) {
    case KEY_UP: return scan::Up;
    case KEY_DOWN: return scan::Down;
    case KEY_LEFT: return scan::Left;
    case KEY_RIGHT: return scan::Right;
    case KEY_HOME: return scan::Home;
    case KEY_END: return scan::End;
    case KEY_PPAGE: return scan::PgUp;
    case KEY_NPAGE: return scan::PgDn;
    case KEY_IC: return scan::Ins;
    case KEY_DC: return scan::Del;
    default: break;
    }
    if (curses_key >= KEY_F(1) && curses_key <= KEY_F(10))
        return static_cast<std::uint8_t>(scan::F1 + curses_key - KEY_F(1));
    return 0;
}

}  // namespace

Terminal::Terminal(const TextScreen& screen) : screen_(screen)
{
    // Hang-up and termination arrive through a descriptor the key wait watches, so the
    // terminal is put back before the program ends; Ctrl+C does nothing, like Ctrl-Break.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGHUP);
    sigaddset(&ending, SIGTERM);
    sigprocmask(SIG_BLOCK, &ending, &old_mask_);
    signal_fd_ = ::signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_sigint_);

    set_escdelay(25);  // a lone Esc is the Esc key, without the usual second of waiting
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        sigaction(SIGINT, &old_sigint_, nullptr);
        ::close(signal_fd_);
        signal_fd_ = -1;
        sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
        return;
    }
    active_ = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    start_color();
    sixteen_colours_ = COLORS >= 16;
    erase();
}

Terminal::~Terminal() { leave(false); }

void Terminal::leave(bool clear)
{
    if (!active_) return;
    active_ = false;
    curs_set(1);
    endwin();
    if (clear) {
        const char* cl = tigetstr("clear");
        if (cl != nullptr && cl != reinterpret_cast<char*>(-1)) putp(cl);
    }
    std::fflush(stdout);
    sigaction(SIGINT, &old_sigint_, nullptr);
    if (signal_fd_ >= 0) ::close(signal_fd_);
    signal_fd_ = -1;
    sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
}

short Terminal::pair_for(std::uint8_t attr)
{
    // The background's high bit (blink on the PC) is not used by this program.
    const std::uint8_t fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    const std::uint8_t key = static_cast<std::uint8_t>(sixteen_colours_ ? (bg << 4 | fg) : (bg << 4 | (fg & 7)));
    if (pairs_[key] == 0 && next_pair_ < COLOR_PAIRS) {
        const short f = static_cast<short>(kCursesColour[fg & 7] + (sixteen_colours_ && fg >= 8 ? 8 : 0));
        init_pair(next_pair_, f, kCursesColour[bg]);
        pairs_[key] = next_pair_++;
    }
    return pairs_[key];
}

void Terminal::show()
{
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const Cell& cell = screen_.at(column, row);
            const wchar_t text[2] = {static_cast<wchar_t>(kamenicky::to_unicode(cell.ch)), L'\0'};
            const attr_t bold = !sixteen_colours_ && (cell.attr & 0x08) ? A_BOLD : A_NORMAL;
            cchar_t cc;
            setcchar(&cc, text, bold, pair_for(cell.attr), nullptr);
            mvadd_wch(row - 1, column - 1, &cc);
        }
    }
    refresh();
}

bool Terminal::take_key()
{
    wint_t ch = 0;
    const int got = wget_wch(stdscr, &ch);
    if (got == ERR) return false;
    if (got == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
            erase();
            clearok(stdscr, TRUE);
            show();
            return false;
        }
        if (ch == KEY_ENTER) {
            pending_.push_back(13);
        } else if (std::uint8_t scan = scan_code(static_cast<int>(ch)); scan != 0) {
            pending_.push_back(0);
            pending_.push_back(scan);
        }
        return true;  // other function keys are a key that does nothing
    }
    if (ch == 27) {
        // Alt with a key comes as Esc and the key at once (curses hands the key on within
        // its Esc delay); on the PC that is an extended key, or no key at all.
        wint_t with = 0;
        const int next = wget_wch(stdscr, &with);
        if (next == OK) {
            if (auto alt = key_alt_letter(static_cast<char>(with < 128 ? with : 0))) {
                pending_.push_back(alt->ascii);
                pending_.push_back(alt->scan);
            }
            return true;
        }
        if (next == KEY_CODE_YES) {
            if (with != KEY_RESIZE) return true;
            ungetch(KEY_RESIZE);
        }
        pending_.push_back(27);
        return true;
    }
    if (ch == 0) {  // Ctrl+2: on the PC an extended key too
        pending_.push_back(0);
        pending_.push_back(0x03);
    } else if (auto code = kamenicky::from_unicode(static_cast<char32_t>(ch))) {
        pending_.push_back(*code);
    }
    return true;
}

bool Terminal::key_waiting()
{
    while (pending_.empty() && active_)
        if (!take_key()) break;
    return !pending_.empty();
}

std::uint8_t Terminal::read_key()
{
    int empty_wakeups = 0;
    while (pending_.empty()) {
        if (!active_) throw TerminalSignal{SIGHUP};
        show();
        if (take_key()) continue;
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_fd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;  // a resize: curses has its key ready now
            throw TerminalSignal{SIGHUP};
        }
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info{};
            if (::read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
                throw TerminalSignal{static_cast<int>(info.ssi_signo)};
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalSignal{SIGHUP};
        // Readable without a key is a key sequence still coming in; readable for ever
        // without one is input that has ended.
        if ((fds[0].revents & POLLIN) && !take_key() && ++empty_wakeups > 1000) throw TerminalSignal{SIGHUP};
    }
    const std::uint8_t k = pending_.front();
    pending_.pop_front();
    return k;
}

void print_text(std::string_view utf8)
{
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void use_utf8()
{
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void end_by_signal(int signo)
{
    std::signal(signo, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signo);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signo);
}

}  // namespace marvo::setup
