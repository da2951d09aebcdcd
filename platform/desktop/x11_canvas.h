// The window's picture on X11, in memory shared with the X server (MIT-SHM): drawn into
// there and sent a rectangle at a time, without waiting for the server.
//
// SDL's own window surface is shared memory too, but SDL waits for the server's answer
// after every update before the surface may be drawn again: a round trip to the server,
// and a wakeup, for every picture (seventy a second while the pointer's cross cycles its
// colours). The server reads the memory in the order of its requests, so a rectangle drawn
// again before the server has read the last one can only show the newer picture there,
// and that newer picture is always sent after it: the window ends as the last picture.
// Sending goes through XCB, which only writes: Xlib's flush also reads the connection.
#pragma once

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include <cstdint>
#include <memory>

namespace marvo::desktop {

class X11Canvas {
public:
    // None when the window is not on X11 or the server cannot share memory with this
    // program (a display on another machine): then the window's own surface serves.
    static std::unique_ptr<X11Canvas> open(SDL_Window* window);
    ~X11Canvas();
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    // The canvas, `width` x `height` (made anew when the size changed), 32 bits a pixel in
    // the window's own format; null when it could not be made.
    SDL_Surface* surface(int width, int height);
    // Sends the rectangle of the canvas to the same place in the window.
    void send(const SDL_Rect& r);

private:
    struct Link;  // the connection, the window and its format
    explicit X11Canvas(std::unique_ptr<Link> link);
    void release();

    std::unique_ptr<Link> link_;
    std::uint32_t segment_ = 0;  // the server's name of the shared memory, 0 when none
    void* memory_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace marvo::desktop
