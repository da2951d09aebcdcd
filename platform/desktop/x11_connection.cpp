/*
 * Takes Xlib's display from SDL's window information and keeps it as an untyped pointer, which the
 * queue and flush calls cast back. Where SDL has no X11 support, no connection is ever found.
 */
#include "platform/desktop/x11_connection.h"

#include <SDL2/SDL_syswm.h>

namespace marvo::desktop {

#if defined(SDL_VIDEO_DRIVER_X11)

std::optional<X11Connection> X11Connection::of(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    // SDL checks this version before filling the structure, so it is set first.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* d = wm.info.x11.display;
    return X11Connection(d, ConnectionNumber(d));
}

bool X11Connection::events_held() const { return QLength(static_cast<Display*>(display_)) > 0; }

void X11Connection::flush() const { XFlush(static_cast<Display*>(display_)); }

#else

std::optional<X11Connection> X11Connection::of(SDL_Window*) { return std::nullopt; }
bool X11Connection::events_held() const { return false; }
void X11Connection::flush() const {}

#endif

}  // namespace marvo::desktop
