// The file descriptor of the X server connection behind a window (-1 when the window
// is not on X11). Kept apart because Xlib's macros (None, KeyPress ...) clash with our names.
#pragma once

#include <SDL2/SDL_video.h>

namespace marvo::desktop {

int x11_connection_fd(SDL_Window* window);

}  // namespace marvo::desktop
