// launch_probe: starts a program on the X display and reports, in milliseconds from the
// start, when its first window was mapped and when that window first showed anything but
// black. A measurement tool for bench-launch, not part of the game.
//
//   launch_probe PROGRAM [ARGS...]     (DISPLAY names the server; the program runs in the
//                                       current folder and is ended with SIGTERM afterwards)
//
// Prints one line: "window MS picture MS" (picture -1 when nothing showed within 20 s).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// A window that goes away or changes size between two looks is no reason to stop.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

bool lit(const XImage* img)
{
    const unsigned long mask = img->red_mask | img->green_mask | img->blue_mask;
    for (int y = 0; y < img->height; ++y) {
        if (img->bits_per_pixel == 32) {  // the usual true-colour layout: a word a pixel, read straight
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(img->data + static_cast<long>(y) * img->bytes_per_line);
            for (int x = 0; x < img->width; ++x)
                if ((row[x] & mask) != 0) return true;
        } else {
            for (int x = 0; x < img->width; ++x)
                if ((XGetPixel(const_cast<XImage*>(img), x, y) & mask) != 0) return true;
        }
    }
    return false;
}

// Reads the window through memory shared with the server, made once for the window's size:
// a plain XGetImage of a large window allocates and faults in megabytes every look, which
// on a virtual machine takes longer than the pictures it is to catch.
class Grabber {
public:
    explicit Grabber(Display* d) : d_(d), shm_(XShmQueryExtension(d)) {}
    ~Grabber() { release(); }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    bool shows_anything(Window w)
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable) return false;
        if (shm_ && (!img_ || img_->width != a.width || img_->height != a.height)) make(a);
        if (img_) return XShmGetImage(d_, w, img_, 0, 0, AllPlanes) && lit(img_);
        XImage* img =
            XGetImage(d_, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!img) return false;
        const bool any = lit(img);
        XDestroyImage(img);
        return any;
    }

private:
    void make(const XWindowAttributes& a)
    {
        release();
        img_ = XShmCreateImage(d_, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &info_,
                               static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
        if (!img_) return;
        info_.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(img_->bytes_per_line) * img_->height, IPC_CREAT | 0600);
        info_.shmaddr = img_->data = info_.shmid < 0 ? nullptr : static_cast<char*>(shmat(info_.shmid, nullptr, 0));
        info_.readOnly = False;
        if (!img_->data || img_->data == reinterpret_cast<char*>(-1) || !XShmAttach(d_, &info_)) {
            img_->data = nullptr;
            XDestroyImage(img_);
            img_ = nullptr;
            shm_ = false;  // plain XGetImage from now on
        }
        XSync(d_, False);
        if (info_.shmid >= 0) shmctl(info_.shmid, IPC_RMID, nullptr);
    }
    void release()
    {
        if (!img_) return;
        XShmDetach(d_, &info_);
        img_->data = nullptr;
        XDestroyImage(img_);
        shmdt(info_.shmaddr);
        img_ = nullptr;
    }

    Display* d_;
    bool shm_;
    XShmSegmentInfo info_{};
    XImage* img_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: launch_probe PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fputs("launch_probe: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        std::vector<char*> args(argv + 1, argv + argc);
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }

    double window_ms = -1, picture_ms = -1;
    Window window = 0;
    const auto deadline = t0 + std::chrono::seconds(20);
    while (window == 0 && Clock::now() < deadline) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect && window == 0) {
                window = e.xmap.window;
                window_ms = ms_since(t0);
            }
        }
        if (window == 0) {
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 50);
        }
    }
    {
        Grabber grabber(d);
        while (window != 0 && picture_ms < 0 && Clock::now() < deadline) {
            if (grabber.shows_anything(window))
                picture_ms = ms_since(t0);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::printf("window %.1f picture %.1f\n", window_ms, picture_ms);
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(d);
    return window_ms < 0 ? 1 : 0;
}
