/*
 * Runs programs on a private X server and lets tests watch and steer their windows. Xvfb::start
 * launches the server and learns its display name, which the other functions take; spawn and run
 * start programs there, and wait_window gives the window id that the grabbing, closing and
 * focusing functions need. Each window function opens its own connection and closes it on return,
 * so no X state is shared between calls. Child processes are reaped through wait_exit, whose exit
 * codes also tell why a start failed.
 */
#include "tests/desktop/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace marvo::xtest {

namespace {

using Clock = std::chrono::steady_clock;

// For a forked child only: it never returns. If the program cannot be run it leaves with 127, the
// code start reads as "not installed", and _exit keeps the child from running the parent's exit
// handlers or flushing its copied buffers.
void exec_on(const std::vector<std::string>& argv, const std::string& display)
{
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The pointers borrow the strings in argv, which live until execvp replaces the process.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void quiet_stderr()
{
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, 2);
        close(null);
    }
}

// Follows the shell's convention: an exit code as it is, a signal as 128 plus its number, so
// SIGTERM (15) gives 143.
int decode_status(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Closes the connection on every return path; a failed open leaves null, which is skipped.
struct DisplayCloser {
    Display* d;
    ~DisplayCloser()
    {
        if (d) XCloseDisplay(d);
    }
};

}  // namespace

Xvfb::~Xvfb()
{
    // The guard matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) kill_and_reap(pid_);
}

// With -displayfd the server picks a free display number itself and writes it, ended by a newline,
// to the pipe once it is ready. Reading that line therefore both names the display and waits for
// the server: "99" becomes ":99".
bool Xvfb::start(std::string& error)
{
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "cannot fork";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        quiet_stderr();
        // The write end stays open across exec, so its number is still valid in the server.
        std::string fd = std::to_string(fds[1]);
        exec_on({"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, "");
    }
    // The parent's copy must go, or a server that dies early would never show as end of file and
    // the wait would last the full ten seconds.
    close(fds[1]);
    pid_ = pid;
    std::string number;
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        int left =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        // At least 1 ms, since a negative timeout would make poll wait for ever.
        if (poll(&p, 1, std::max(left, 1)) <= 0) break;
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        // A failed exec ends at once with 127. No code after 100 ms means the server still runs,
        // so it is killed; either way it is reaped, and pid_ goes back to -1 so the destructor
        // leaves it alone.
        auto code = wait_exit(pid_, 100);
        error = code && *code == 127 ? "Xvfb is not installed" : "Xvfb did not start";
        if (!code) kill_and_reap(pid_);
        pid_ = -1;
        return false;
    }
    display_ = ":" + number;
    return true;
}

// Returns the child's pid, or -1 if the fork failed; the caller has to reap it. The child exits
// with 126 when its folder or output file cannot be used. A relative stdout_path is taken from
// cwd, since chdir comes first.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, const std::string& cwd,
            const std::string& stdout_path, const std::vector<std::string>& env)
{
    pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& e : env) {
        // Split at the first '=', so "A=b=c" sets A to "b=c". These are set before exec_on, whose
        // display and driver settings therefore win.
        auto eq = e.find('=');
        if (eq != std::string::npos) setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    if (chdir(cwd.c_str()) != 0) _exit(126);
    int out = open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(126);
    dup2(out, 1);
    close(out);
    exec_on(argv, display);
    return -1;
}

// Nothing means still running, and -1 that waitpid failed, as for a child already reaped. The
// deadline is checked after waitpid, so a timeout of 0 still looks once.
std::optional<int> wait_exit(pid_t pid, int timeout_ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return decode_status(status);
        if (r < 0) return -1;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Asks first, then forces: up to three seconds after SIGTERM, then SIGKILL, which cannot be
// caught.
void kill_and_reap(pid_t pid)
{
    kill(pid, SIGTERM);
    if (!wait_exit(pid, 3000)) {
        kill(pid, SIGKILL);
        wait_exit(pid, 3000);
    }
}

// Collects standard output and discards the error stream. One deadline covers both reading and
// exiting; when it passes, the program is killed, the code is -1, and the output so far is kept.
RunResult run(const std::vector<std::string>& argv, const std::string& display, int timeout_ms)
{
    RunResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        close(fds[1]);
        quiet_stderr();
        exec_on(argv, display);
    }
    close(fds[1]);
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    bool open_pipe = true;
    // Read while the program runs, because one that fills the pipe would block and never exit.
    while (open_pipe && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        int left =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
        char buf[256];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            open_pipe = false;
        else
            result.out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (auto code = wait_exit(pid, std::max(left, 0))) {
        result.code = *code;
    } else {
        kill_and_reap(pid);
        result.code = -1;
    }
    return result;
}

// Looks only at direct children of the root window, so a window manager that puts windows inside
// frames would hide them. The title must match exactly and the window be viewable, not just
// created. Returns 0 on timeout or without a display, after at least one look if the display
// opens.
unsigned long wait_window(const std::string& display, const std::string& name, int timeout_ms)
{
    DisplayCloser dc{XOpenDisplay(display.c_str())};
    if (!dc.d) return 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    do {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned n = 0;
        unsigned long found = 0;
        if (XQueryTree(dc.d, DefaultRootWindow(dc.d), &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && found == 0; ++i) {
                char* title = nullptr;
                XWindowAttributes attr;
                if (XFetchName(dc.d, children[i], &title) && title) {
                    if (name == title && XGetWindowAttributes(dc.d, children[i], &attr) && attr.map_state == IsViewable)
                        found = children[i];
                    XFree(title);
                }
            }
            if (children) XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (Clock::now() < deadline);
    return 0;
}

// The pixels come back row by row, three bytes each. X requires the window to be viewable and on
// the screen, so call wait_window first.
std::optional<WindowImage> grab_window(const std::string& display, unsigned long window)
{
    DisplayCloser dc{XOpenDisplay(display.c_str())};
    if (!dc.d) return std::nullopt;
    XWindowAttributes attr;
    if (!XGetWindowAttributes(dc.d, window, &attr)) return std::nullopt;
    XImage* img = XGetImage(dc.d, window, 0, 0, static_cast<unsigned>(attr.width), static_cast<unsigned>(attr.height),
                            AllPlanes, ZPixmap);
    if (!img) return std::nullopt;
    // Counts the zero bits below a channel's mask: 0xff0000 gives 16, which brings red down to
    // 0..255. This relies on eight bits a channel, as on the 24-bit screen start asks for.
    auto shift_of = [](unsigned long mask) {
        int s = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++s;
        }
        return s;
    };
    int rs = shift_of(img->red_mask), gs = shift_of(img->green_mask), bs = shift_of(img->blue_mask);
    WindowImage out;
    out.w = attr.width;
    out.h = attr.height;
    out.rgb.reserve(static_cast<std::size_t>(out.w) * out.h * 3);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            out.rgb.push_back(static_cast<std::uint8_t>((p & img->red_mask) >> rs));
            out.rgb.push_back(static_cast<std::uint8_t>((p & img->green_mask) >> gs));
            out.rgb.push_back(static_cast<std::uint8_t>((p & img->blue_mask) >> bs));
        }
    }
    XDestroyImage(img);
    return out;
}

// Makes sure some key can produce the keysym. One already on the keyboard is left as it is;
// otherwise a keycode with no symbols is taken, searching from the highest down, so no existing
// key is changed.
bool bind_keysym(const std::string& display, const std::string& keysym)
{
    DisplayCloser dc{XOpenDisplay(display.c_str())};
    if (!dc.d) return false;
    KeySym sym = XStringToKeysym(keysym.c_str());
    if (sym == NoSymbol) return false;
    if (XKeysymToKeycode(dc.d, sym) != 0) return true;
    int lo = 0, hi = 0, per = 0;
    XDisplayKeycodes(dc.d, &lo, &hi);
    KeySym* map = XGetKeyboardMapping(dc.d, static_cast<KeyCode>(lo), hi - lo + 1, &per);
    if (!map) return false;
    int free_code = 0;
    // The map holds per symbols for each keycode, starting at lo: with lo 8 and per 7, code 10
    // owns entries 14 to 20.
    for (int code = hi; code >= lo && free_code == 0; --code) {
        bool empty = true;
        for (int i = 0; i < per; ++i)
            if (map[(code - lo) * per + i] != NoSymbol) empty = false;
        if (empty) free_code = code;
    }
    XFree(map);
    if (free_code == 0) return false;
    // The same symbol with and without Shift.
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(dc.d, free_code, 2, syms, 1);
    XSync(dc.d, False);
    return true;
}

// Sends the message a window manager sends for its close button, so the program decides what to
// do. True means the event was sent, not that the window has gone.
bool close_window(const std::string& display, unsigned long window)
{
    DisplayCloser dc{XOpenDisplay(display.c_str())};
    if (!dc.d) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dc.d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dc.d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    Status ok = XSendEvent(dc.d, window, False, NoEventMask, &ev);
    XSync(dc.d, False);
    return ok != 0;
}

bool focus_window(const std::string& display, unsigned long window)
{
    DisplayCloser dc{XOpenDisplay(display.c_str())};
    if (!dc.d) return false;
    XSetInputFocus(dc.d, window, RevertToParent, CurrentTime);
    XSync(dc.d, False);
    // Asks the server who has the focus now, so true means the change really took hold.
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(dc.d, &focused, &revert);
    return focused == window;
}

}  // namespace marvo::xtest
