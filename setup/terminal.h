// The host terminal in the place of the PC's colour text screen and BIOS keyboard.
#pragma once

#include <csignal>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "setup/key_loop.h"
#include "setup/text_screen.h"

namespace marvo::setup {

// Why the program cannot show its screen here, in Czech and in English (both empty when it
// can): standard input and output must be a terminal of at least 80 × 25 characters that
// shows at least 8 colours. `like_no_vga`: the terminal falls short of the colour text
// screen of a VGA card (too few colours or too small), which the old line speaks of.
// Draws nothing.
struct TerminalProblem {
    std::string czech, english;
    bool like_no_vga = false;
    bool too_small = false;  // all that is wrong is the size
    bool none() const { return english.empty(); }
};
TerminalProblem terminal_problem();

// A terminal window opened for the program (a desktop's menu entry with Terminal=true) is
// usually 80 x 24, a row short. Asks the window to grow to at least 80 x 25 with the control
// sequence terminal windows follow (one that does not simply stays as it is) and waits a
// moment for its answer, a change of size.
void ask_for_screen_size();

// The terminal hung up or the program was told to end (SIGHUP, SIGTERM) while its screen was up.
struct TerminalSignal {
    int signo = 0;
};

// The full-screen session: the alternate screen, raw keys (Ctrl+C is an ordinary key, as
// Ctrl-Break did nothing), no cursor. Every way out leaves the terminal as it was found.
class Terminal : public KeySource {
public:
    // Shows `screen` whenever the program waits for a key.
    explicit Terminal(const TextScreen& screen);
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() override;

    // Back to the normal screen with the cursor, colours and input modes as they were;
    // with `clear`, that screen is then cleared too (what the program printed after its
    // menu stays visible there). Later calls do nothing.
    void leave(bool clear);
    // False when curses could not take the terminal after all; nothing was drawn then.
    bool started() const { return active_; }

    bool key_waiting() override;
    std::uint8_t read_key() override;  // throws TerminalSignal

private:
    void show();
    bool take_key();  // moves one key from the terminal into `pending_`, if one has come
    short pair_for(std::uint8_t attr);

    const TextScreen& screen_;
    std::deque<std::uint8_t> pending_;
    bool active_ = false;
    bool sixteen_colours_ = false;
    short next_pair_ = 1;
    short pairs_[256] = {};
    int signal_fd_ = -1;
    sigset_t old_mask_{};
    struct sigaction old_sigint_ {};
};

// Writes UTF-8 text on standard output (after `leave`, on the normal screen).
void print_text(std::string_view utf8);

// The screen's characters go out as UTF-8; a terminal today understands it even where the
// locale does not say so.
void use_utf8();

// Ends the program the way signal `signo` (a TerminalSignal's) would have ended it, once the
// terminal has been left; returns only if the signal does not end the program.
void end_by_signal(int signo);

}  // namespace marvo::setup
