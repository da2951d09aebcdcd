// The X server connection behind a window. Kept apart because Xlib's macros (None,
// KeyPress ...) clash with our names.
#pragma once

#include <SDL2/SDL_video.h>

namespace marvo::desktop {

// The file descriptor of the connection (-1 when the window is not on X11).
int x11_connection_fd(SDL_Window* window);

// Events Xlib has already read from the connection and holds, not yet handed to SDL: a
// look at its queue, no system call. False when the window is not on X11.
bool x11_events_held(SDL_Window* window);

// Sends what Xlib holds for the server (and reads what the server has sent).
void x11_flush(SDL_Window* window);

}  // namespace marvo::desktop
