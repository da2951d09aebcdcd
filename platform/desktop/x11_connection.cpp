#include "platform/desktop/x11_connection.h"

#include <SDL2/SDL_syswm.h>

namespace marvo::desktop {

int x11_connection_fd(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) && wm.subsystem == SDL_SYSWM_X11) return ConnectionNumber(wm.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

}  // namespace marvo::desktop
