// The desktop machine: the emulated PC in an SDL2 window, with the host's keyboard,
// mouse, clock and sound.
//
// The window shows the 320 x 200 screen sharply scaled (a whole number of window columns
// a screen column), in the 4:3 shape of a VGA monitor (F11 switches to square pixels); it
// opens at the largest whole scale that fits (or as it was left: window_settings.h) and is
// never smaller than the 1x picture; Alt+Enter toggles fullscreen; F12 writes
// marvolex-NNN.png beside the saved games (`dir`). These keys are the machine's own and
// never reach the program; after F12 the window's title names the file for a few seconds.
// Closing the window ends the program with exit code 0 from its next poll or wait, unless
// the program has set a close key (a game: Alt+X, the quit dialog), which then arrives
// instead; SIGINT and SIGTERM always end it.
//
// The machine never spins: a poll that finds nothing new sleeps until the next host
// event or retrace, and the screen is shown at most once a retrace, only when the
// frame or the colour registers changed. While the program waits on input alone (a key
// read that blocks, a loop that only asks for keys) and the screen shown is the screen
// drawn, it sleeps until the host has an event: no retrace wakeups, no timers.
//
// A delay shorter than a retrace period shows the picture and lets the program run on at
// once, owing it the sleep: the program's time (the retrace bit, its polls) is then the
// delay's end, and the next wait sleeps to the later of the two in one sleep. Whatever
// needs the time to have passed settles the owed sleep first: a look at the clock, another
// delay, a tone, a wait on the host alone, a picture that would be shown before the next
// retrace. So the pointer's loop at rest (draw the cross after the retrace, pause 2 ms, wait
// for the next retrace) sleeps once a retrace; what the program reads meanwhile is the
// input as known when the delay began.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>
#include <signal.h>

#include <bitset>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/desktop/presenter.h"
#include "platform/desktop/speaker.h"
#include "platform/desktop/window_settings.h"
#include "platform/desktop/x11_connection.h"
#include "platform/machine.h"

namespace marvo {

// No display to open the window on: what SDL or the environment said.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DesktopPc : public Machine {
public:
    // The window opens, black, at the program's first sleep (or poll in a later retrace)
    // after it switches the card to graphics, or after it first draws without that (a pixel
    // or a colour register written): one that only prints on the console and ends never
    // shows a window.
    // Throws std::runtime_error with SDL's reason when SDL, or later the window, cannot start;
    // NoDisplay when there is no display to open the window on.
    // `settings`: the file the window's settings are read from and kept in (none: the
    // defaults, and nothing is kept).
    explicit DesktopPc(const std::string& title, std::optional<std::filesystem::path> settings = std::nullopt);
    ~DesktopPc() override;
    DesktopPc(const DesktopPc&) = delete;
    DesktopPc& operator=(const DesktopPc&) = delete;

    void delay(unsigned ms) override;
    std::uint64_t clock_us() override;
    std::uint32_t clock_seed() override;
    void sound(unsigned hz) override;
    void nosound() override;
    void console_write(std::string_view text) override;

    // The window's icon, `rgba` row by row, 4 bytes a pixel; the bytes must outlive the
    // machine. Set before the window opens.
    void set_icon(int width, int height, std::span<const std::uint8_t> rgba);

    // How many times the window was drawn: at most once a retrace, and only on a change.
    std::uint64_t pictures_shown() const { return pictures_shown_; }
    bool window_open() const { return window_ != nullptr; }
    // How many times the machine woke from a sleep: a program that waits on input alone,
    // on a screen already shown, wakes only for what the host sends.
    std::uint64_t wakeups() const { return wakeups_; }

protected:
    // The host's clock and sleep, which a test replaces to run the machine on a clock of
    // its own. The clock: microseconds since the machine started, the machine's own look at
    // it, which unlike the program's is no sign of a timed wait.
    virtual std::uint64_t now_us() const;
    // Sleeps until the host speaks (an event, SIGINT or SIGTERM) or its clock reaches
    // `wake_us` (kUntilHostEvent: no limit), and takes what it said.
    virtual void sleep_host(std::uint64_t wake_us);
    static constexpr std::uint64_t kUntilHostEvent = ~0ull;

    std::uint64_t program_time_us() override;
    void pump_events() override;
    void wait_events(std::uint64_t until_us) override;
    void wait_host_events() override;
    void mouse_moved_by_program() override;
    void video_mode_changed() override;

private:
    void open_window();
    // Opens the window once the program has switched to graphics or drawn; true when there is one.
    bool window_due();
    // Sleeps what is still owed of a short delay; a quit heard meanwhile ends the program at
    // its next poll or wait.
    void settle_owed_sleep();
    // Whether a wait until `until_us` may take the owed sleep in: when it ends no earlier,
    // in the retrace period where the owed sleep ends, and a picture was shown in that
    // period already (so none could be shown before the wait ends).
    bool wait_covers_owed_sleep(std::uint64_t until_us) const;
    // Takes every event SDL has; true when there was one.
    bool take_host_events();
    // Whether asking SDL could bring anything: on X11, events held by Xlib or SDL, or data
    // on the connection.
    bool host_has_news() const;
    // From now on SIGINT and SIGTERM come in only while the machine sleeps.
    void hold_quit_signals();
    void handle(const SDL_Event& e);
    void key_down(const SDL_KeyboardEvent& k);
    void key_up(const SDL_KeyboardEvent& k);
    void text_typed(const char* utf8);
    void window_event(const SDL_WindowEvent& w);
    void pointer_moved(int wx, int wy);
    void toggle_fullscreen();
    void toggle_aspect();
    void set_minimum_size(desktop::Aspect aspect);
    void screenshot();
    void restore_title_if_due(std::uint64_t now);
    desktop::Rect picture_rect() const;
    // Shows the screen if it changed and nothing was shown yet in this retrace period.
    void present_if_due(bool force_check);

    // The window's settings as they were read, and where they are kept.
    std::optional<std::filesystem::path> settings_path_;
    desktop::WindowSettings settings_;
    desktop::Size windowed_size_;  // the window's size when last not fullscreen
    void save_window_settings();

    std::string title_;
    int icon_width_ = 0, icon_height_ = 0;
    std::span<const std::uint8_t> icon_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<desktop::Presenter> presenter_;
    std::unique_ptr<desktop::Speaker> speaker_;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t checked_period_ = ~0ull;    // the retrace period of the last look at the screen
    std::uint64_t presented_period_ = ~0ull;  // ... and of the last picture shown
    std::uint16_t text_mod_ = 0;              // modifiers of the key press the next text comes from
    std::uint8_t text_scan_ = 0;              // its PC scan code
    std::uint16_t buttons_ = 0;
    std::bitset<SDL_NUM_SCANCODES> machine_keys_down_;
    bool quit_ = false;
    bool graphics_started_ = false;  // the program switched the card to graphics: the window is due
    std::uint64_t pictures_shown_ = 0;
    std::uint64_t wakeups_ = 0;
    static constexpr std::uint64_t kPumpIntervalUs = 1000;
    // After F12 the window's title names the file for this long.
    static constexpr std::uint64_t kTitleShowsShotUs = 4'000'000;
    std::uint64_t title_back_at_us_ = kUntilHostEvent;
    std::uint64_t last_pump_us_ = 0;
    std::uint64_t owed_until_us_ = 0;            // the end of a delay the program was let run on from
    std::optional<desktop::X11Connection> x11_;  // the X server connection, when the window is on X11
    sigset_t awake_signals_{};  // the signal mask before the quit signals were held back: the sleeps' mask
    bool signals_held_ = false;
    bool replies_unsent_ = false;  // events were handled since Xlib's buffer was last sent
};

}  // namespace marvo
