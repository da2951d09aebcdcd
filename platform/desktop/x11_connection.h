// The X server connection behind a window. Kept apart because Xlib's macros (None,
// KeyPress ...) clash with our names.
#pragma once

#include <SDL2/SDL_video.h>

#include <optional>

namespace marvo::desktop {

class X11Connection {
public:
    // The connection of a window on X11; none elsewhere. Asked of SDL once, when the window
    // is made: the machine looks at it before every sleep.
    static std::optional<X11Connection> of(SDL_Window* window);

    // Its file descriptor.
    int fd() const { return fd_; }
    // Events Xlib has already read from the connection and holds, not yet handed to SDL: a
    // look at its queue, no system call.
    bool events_held() const;
    // Sends what Xlib holds for the server (and reads what the server has sent).
    void flush() const;

private:
    X11Connection(void* display, int fd) : display_(display), fd_(fd) {}
    void* display_;  // Xlib's Display, which this header does not name
    int fd_;
};

}  // namespace marvo::desktop
