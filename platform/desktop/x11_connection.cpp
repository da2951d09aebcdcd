#include "platform/desktop/x11_connection.h"

#include <SDL2/SDL_syswm.h>

namespace marvo::desktop {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
Display* x11_display(SDL_Window* window)
{
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) return wm.info.x11.display;
    return nullptr;
}
#endif

}  // namespace

int x11_connection_fd(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* d = x11_display(window)) return ConnectionNumber(d);
#else
    (void)window;
#endif
    return -1;
}

bool x11_events_held(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* d = x11_display(window)) return QLength(d) > 0;
#else
    (void)window;
#endif
    return false;
}

void x11_flush(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (Display* d = x11_display(window)) XFlush(d);
#else
    (void)window;
#endif
}

}  // namespace marvo::desktop
