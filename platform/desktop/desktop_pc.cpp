#include "platform/desktop/desktop_pc.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/desktop/host_keys.h"
#include "platform/kamenicky.h"
#include "platform/screenshot.h"

namespace marvo {

using desktop::Aspect;
using desktop::KeyPress;

DesktopPc::DesktopPc(const std::string& title, std::optional<std::filesystem::path> settings)
    : settings_path_(std::move(settings)), title_(title), start_(std::chrono::steady_clock::now())
{
    // Where SDL's window surface serves (off X11, or asked for: presenter.h), straight to
    // the display: without this SDL routes even a plain surface through OpenGL, which
    // without a GPU costs far more. An SDL_FRAMEBUFFER_ACCELERATION in the environment
    // still wins, for measuring.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The pointer is never held by the window, not even while a button is down.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // The window's close button is the machine's to judge (in a game it asks to quit), not
    // an end of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Events (and SIGINT and SIGTERM as a quit) from the start; the window only once the
    // program draws, so a program that ends on the console never shows one.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    speaker_ = std::make_unique<desktop::Speaker>();
    if (settings_path_) settings_ = desktop::read_window_settings(*settings_path_);
}

void DesktopPc::save_window_settings()
{
    if (!window_ || !settings_path_) return;
    desktop::WindowSettings now;
    now.aspect = presenter_->aspect();
    now.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    now.size = windowed_size_;
    if (now == settings_) return;
    if (!desktop::write_window_settings(*settings_path_, now))
        std::fprintf(stderr, "marvolex: the window's settings not kept in %s\n", settings_path_->string().c_str());
}

namespace {

// Without a display SDL falls back on a window drawn into memory, and the game would play
// on unseen. Only the desktops a player sees are tried (unless SDL_VIDEODRIVER names one):
// X11 where DISPLAY is set, Wayland where WAYLAND_DISPLAY is.
std::string desktop_video_drivers()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    std::string drivers;
    if (set("DISPLAY")) drivers = "x11";
    if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace

void DesktopPc::open_window()
{
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen == nullptr || *chosen == '\0') {
        const std::string drivers = desktop_video_drivers();
        if (drivers.empty()) throw NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
    SDL_Rect usable{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1024, 768};
    const Aspect aspect = settings_.aspect;
    const desktop::Size size =
        settings_.size ? *settings_.size : desktop::initial_window_size(usable.w, usable.h, aspect);
    windowed_size_ = size;
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE | (settings_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + why);
    }
    if (!icon_.empty()) {
        // SDL copies the pixels; the surface only lends them.
        SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon_.data()), icon_width_, icon_height_, 32,
                                               icon_width_ * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon) SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    // Never smaller than the 1x picture: below it letters lose their strokes.
    set_minimum_size(aspect);
    SDL_ShowCursor(SDL_DISABLE);  // over the window only; the game draws its own pointer
    SDL_StartTextInput();
    x11_ = desktop::X11Connection::of(window_);
    if (x11_) hold_quit_signals();
    presenter_ = std::make_unique<desktop::Presenter>(window_);
    presenter_->set_aspect(aspect);
    // The window's own news of being shown, taken now: the first picture is still to come.
    take_host_events();
}

void DesktopPc::set_icon(int width, int height, std::span<const std::uint8_t> rgba)
{
    const bool whole = width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
    icon_ = whole ? rgba : std::span<const std::uint8_t>();
    icon_width_ = width;
    icon_height_ = height;
}

bool DesktopPc::window_due()
{
    if (window_) return true;
    // Switched to graphics, or drawn on the card as it starts (a black frame and black colour
    // registers, never written).
    const bool due = graphics_started_ || vga.palette_generation() != 0 ||
                     std::any_of(vga.frame.begin(), vga.frame.end(), [](std::uint8_t b) { return b != 0; });
    if (due) open_window();
    return due;
}

void DesktopPc::video_mode_changed()
{
    // The monitor shows the new mode at once, so the window comes with the switch, black,
    // not when the program's first colours come; but only at the program's next sleep or
    // poll. Making a window takes SDL some 30 ms, and a program that starts a timed
    // effect right after the switch (the game's dissolve, which shows nothing on its
    // black colours) has that time running meanwhile instead of after it.
    if (video_mode() == kGraphicsMode) graphics_started_ = true;
}

void DesktopPc::hold_quit_signals()
{
    // Held back from here on, on this thread and the threads it starts; the sleeps let them in.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, &awake_signals_);
    signals_held_ = true;
}

DesktopPc::~DesktopPc()
{
    save_window_settings();
    if (signals_held_) pthread_sigmask(SIG_SETMASK, &awake_signals_, nullptr);
    speaker_.reset();
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// ---- Time ----

std::uint64_t DesktopPc::clock_us()
{
    // A program that reads the clock keeps time by it, and sees the time its delays took.
    keeping_time();
    settle_owed_sleep();
    return now_us();
}

std::uint64_t DesktopPc::program_time_us() { return std::max(now_us(), owed_until_us_); }

std::uint64_t DesktopPc::now_us() const
{
    auto d = std::chrono::steady_clock::now() - start_;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

std::uint32_t DesktopPc::clock_seed()
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void DesktopPc::delay(unsigned ms)
{
    settle_owed_sleep();
    pump_events();
    const std::uint64_t until = now_us() + ms * 1000ull;
    if (static_cast<double>(ms) * 1000.0 >= kRetracePeriodUs) {
        sleep_until(until);
        return;
    }
    // What was drawn before the delay shows now, as at the start of any sleep; the sleep
    // itself is owed, and the program runs on to its next wait.
    keeping_time();
    present_if_due(true);
    owed_until_us_ = until;
}

void DesktopPc::settle_owed_sleep()
{
    while (!quit_ && owed_until_us_ > now_us()) sleep_host(owed_until_us_);
    owed_until_us_ = 0;
}

bool DesktopPc::wait_covers_owed_sleep(std::uint64_t until_us) const
{
    const std::uint64_t period = next_retrace_us(owed_until_us_);
    return until_us >= owed_until_us_ && until_us <= period && presented_period_ == period;
}

// ---- Sound and console ----

void DesktopPc::sound(unsigned hz)
{
    settle_owed_sleep();
    speaker_->sound(hz);
}

void DesktopPc::nosound()
{
    settle_owed_sleep();
    speaker_->nosound(now_us());
}

void DesktopPc::console_write(std::string_view text)
{
    std::string u = kamenicky::to_utf8(text);
    std::fwrite(u.data(), 1, u.size(), stdout);
    std::fflush(stdout);
}

// ---- Events ----

void DesktopPc::pump_events()
{
    // Asking the X server costs a few system calls; a program polling in a tight loop
    // hears from it once a millisecond, which no player can tell from always.
    std::uint64_t now = now_us();
    if (now - last_pump_us_ >= kPumpIntervalUs) {
        if (host_has_news())
            take_host_events();
        else
            last_pump_us_ = now;
    }
    if (quit_) throw ProgramExit{0};
    present_if_due(false);
}

bool DesktopPc::host_has_news() const
{
    // Off X11 SDL is asked every time; on it, only when the connection or a queue holds something.
    if (!x11_) return true;
    if (x11_->events_held() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    pollfd p{x11_->fd(), POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
}

bool DesktopPc::take_host_events()
{
    last_pump_us_ = now_us();
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
        any = true;
    }
    replies_unsent_ = replies_unsent_ || any;
    return any;
}

void DesktopPc::wait_host_events() { wait_events(kUntilHostEvent); }

void DesktopPc::wait_events(std::uint64_t until_us)
{
    // On X11 the events are taken once, just before the sleep (below); asking twice
    // costs a pair of system calls at every sleep, seventy sleeps a second and more
    // while the pointer's cross cycles its colours.
    if (!x11_) pump_events();
    if (quit_) throw ProgramExit{0};
    // The rest of a short delay: in this sleep when nothing could be shown before its end
    // anyway (the pointer's loop waiting for the next retrace), else slept first.
    if (owed_until_us_ > now_us() && !wait_covers_owed_sleep(until_us)) settle_owed_sleep();
    if (quit_) throw ProgramExit{0};
    std::uint64_t now = now_us();
    std::uint64_t wake = until_us;
    // Changed since the last picture: show it now, or wake at the next retrace to show it.
    // A wait that ends by the next retrace need not look: it wakes in time for it anyway.
    const std::uint64_t retrace = next_retrace_us(now);
    if (presented_period_ != retrace)
        present_if_due(true);
    else if (until_us > retrace && window_due() && presenter_->stale(vga))
        wake = std::min(wake, retrace);
    now = now_us();
    speaker_->close_if_quiet(now);
    wake = std::min(wake, speaker_->close_due_us());
    restore_title_if_due(now);
    wake = std::min(wake, title_back_at_us_);
    if (wake <= now) return;
    sleep_host(wake);
    if (quit_) throw ProgramExit{0};
}

void DesktopPc::sleep_host(std::uint64_t wake_us)
{
    const std::uint64_t now = now_us();
    if (wake_us <= now) return;
    // With nothing to show and nothing timed, only the host can end the sleep.
    const int ms =
        wake_us == kUntilHostEvent ? -1 : static_cast<int>(std::min<std::uint64_t>((wake_us - now + 999) / 1000, 1000));
    if (x11_) {
        // Sleep on the X connection ourselves. SDL's own wait wakes itself by sending an
        // event to the window from a second connection, and one still in flight when the
        // window is destroyed at the end makes Xlib abort the program (BadWindow).
        // The connection is read only when it has something: events Xlib or SDL already
        // hold are taken without a sleep; otherwise what is queued for the server is sent
        // and the sleep ends when the server speaks. SIGINT and SIGTERM are held back while
        // the machine is awake (since the window opened) and let in by the sleep alone, so
        // one that came meanwhile ends it at once and SDL turns it into a quit.
        if (x11_->events_held() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            take_host_events();
        } else {
            // Xlib's flush also reads the connection: only after events were handled, whose
            // answers (a ping's, say) may wait in its buffer. The picture, the pointer's
            // moves and the window's changes are sent by SDL at once.
            if (replies_unsent_) x11_->flush();
            replies_unsent_ = false;
            pollfd p{x11_->fd(), POLLIN, 0};
            timespec t{ms / 1000, (ms % 1000) * 1'000'000L};
            const int ready = ::ppoll(&p, 1, ms < 0 ? nullptr : &t, &awake_signals_);
            ++wakeups_;
            // A sleep that ran its time out heard nothing from the server and no signal:
            // the events are as fresh as if they had just been taken.
            if (ready == 0)
                last_pump_us_ = now_us();
            else
                take_host_events();
        }
    } else {
        SDL_Event e;
        if (ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, ms)) handle(e);
        ++wakeups_;
        take_host_events();
    }
}

void DesktopPc::present_if_due(bool force_check)
{
    // Nothing shows before the end of a delay the program was let run on from.
    const std::uint64_t now = now_us();
    if (owed_until_us_ > now) return;
    std::uint64_t period = next_retrace_us(now);
    if (period == presented_period_) return;
    if (!force_check && period == checked_period_) return;
    checked_period_ = period;
    // The presenter finds what changed itself; nothing changed sends nothing.
    if (!window_due() || !presenter_->present(vga) || presenter_->last_sent() == desktop::Rect{}) return;
    presented_period_ = period;
    ++pictures_shown_;
}

void DesktopPc::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;  // SIGINT and SIGTERM, which SDL turns into this
    case SDL_WINDOWEVENT: window_event(e.window); break;
    case SDL_KEYDOWN: key_down(e.key); break;
    case SDL_KEYUP: key_up(e.key); break;
    case SDL_TEXTINPUT: text_typed(e.text.text); break;
    case SDL_MOUSEMOTION: pointer_moved(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        std::uint16_t bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                            : e.button.button == SDL_BUTTON_RIGHT  ? 2
                            : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                   : 0;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            buttons_ |= bit;
        else
            buttons_ &= static_cast<std::uint16_t>(~bit);
        pointer_moved(e.button.x, e.button.y);
        mouse_.host_buttons(buttons_);
        break;
    }
    default: break;
    }
}

void DesktopPc::window_event(const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (close_requested()) quit_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 && w.data1 > 0 && w.data2 > 0)
            windowed_size_ = desktop::Size{w.data1, w.data2};
        presenter_->invalidate();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: presenter_->invalidate(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys held while the window loses the keyboard are let go, as far as port 60h can tell.
        keyboard_.set_port_60(static_cast<std::uint8_t>(keyboard_.port_60() | 0x80));
        buttons_ = 0;
        mouse_.host_buttons(0);
        break;
    default: break;
    }
}

void DesktopPc::key_down(const SDL_KeyboardEvent& k)
{
    const SDL_Scancode sc = k.keysym.scancode;
    text_mod_ = k.keysym.mod;
    text_scan_ = 0;
    KeyPress p = desktop::classify_key_press(k.keysym.sym, sc, k.keysym.mod, k.repeat != 0);
    switch (p.kind) {
    case KeyPress::Kind::Fullscreen: toggle_fullscreen(); break;
    case KeyPress::Kind::Aspect: toggle_aspect(); break;
    case KeyPress::Kind::Screenshot: screenshot(); break;
    case KeyPress::Kind::Stroke: keyboard_.push(p.stroke); [[fallthrough]];
    case KeyPress::Kind::None:
        if (std::uint8_t s = desktop::pc_scan_code(sc)) keyboard_.set_port_60(s);
        text_scan_ = desktop::pc_scan_code(sc);
        return;
    }
    if (sc >= 0 && sc < SDL_NUM_SCANCODES) machine_keys_down_.set(static_cast<std::size_t>(sc));
}

void DesktopPc::key_up(const SDL_KeyboardEvent& k)
{
    const SDL_Scancode sc = k.keysym.scancode;
    // Text comes between a key's press and release; text without a press of its own
    // (typed through an input method) must not inherit the last press's Alt.
    text_mod_ = k.keysym.mod;
    text_scan_ = 0;
    if (sc >= 0 && sc < SDL_NUM_SCANCODES && machine_keys_down_.test(static_cast<std::size_t>(sc))) {
        machine_keys_down_.reset(static_cast<std::size_t>(sc));
        return;
    }
    if (std::uint8_t s = desktop::pc_scan_code(sc)) keyboard_.set_port_60(static_cast<std::uint8_t>(s | 0x80));
}

void DesktopPc::text_typed(const char* utf8)
{
    bool suppressed = desktop::text_suppressed(text_mod_);
    std::uint8_t scan = text_scan_;
    text_mod_ = 0;
    text_scan_ = 0;
    if (suppressed) return;
    for (const KeyStroke& k : desktop::strokes_for_text(utf8, scan)) keyboard_.push(k);
}

// ---- Mouse ----

desktop::Rect DesktopPc::picture_rect() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return desktop::screen_rect(w, h, presenter_->aspect());
}

void DesktopPc::pointer_moved(int wx, int wy)
{
    desktop::Point p = desktop::window_to_screen(picture_rect(), wx, wy);
    mouse_.host_move_to_pixel(p.x, p.y);
}

void DesktopPc::mouse_moved_by_program()
{
    // Only a window that has the keyboard may move the host pointer.
    if (!window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
    desktop::Point w = desktop::screen_to_window(picture_rect(), mouse_.x640() / 2, mouse_.y());
    SDL_WarpMouseInWindow(window_, w.x, w.y);
}

// ---- The machine's own keys ----

void DesktopPc::toggle_fullscreen()
{
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presenter_->invalidate();
}

void DesktopPc::set_minimum_size(Aspect aspect)
{
    const desktop::Size one = desktop::picture_size(aspect, 1);
    SDL_SetWindowMinimumSize(window_, one.w, one.h);
}

void DesktopPc::toggle_aspect()
{
    const Aspect to = presenter_->aspect() == Aspect::Monitor ? Aspect::Square : Aspect::Monitor;
    presenter_->set_aspect(to);
    set_minimum_size(to);
}

void DesktopPc::restore_title_if_due(std::uint64_t now)
{
    if (title_back_at_us_ == kUntilHostEvent || now < title_back_at_us_) return;
    title_back_at_us_ = kUntilHostEvent;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void DesktopPc::screenshot()
{
    namespace fs = std::filesystem;
    // Beside the saved games: the game's folder the DOS way, the player's folder installed.
    for (int n = 1; n <= 999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "marvolex-%03d.png", n);
        const fs::path file = dir / name;
        std::error_code ec;
        if (fs::exists(file, ec) || ec) continue;
        std::string err;
        if (!write_screen_png(vga, file, &err)) {
            std::fprintf(stderr, "marvolex: screenshot %s not written: %s\n", file.c_str(), err.c_str());
            return;
        }
        // The title says where it went, for a few seconds: the name alone in the folder the
        // game was started in, else the whole path.
        SDL_SetWindowTitle(window_, (title_ + " - " + (installed() ? file.string() : std::string(name))).c_str());
        title_back_at_us_ = now_us() + kTitleShowsShotUs;
        return;
    }
    std::fprintf(stderr, "marvolex: screenshot not written: marvolex-001.png to marvolex-999.png all exist in %s\n",
                 dir.c_str());
}

}  // namespace marvo
