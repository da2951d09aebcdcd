// sdl_window: SDL's own window and nothing else, to set beside the game's launch. It starts
// SDL as the game does (events first, then video), opens a window the size of the game's
// usual one, fills it grey at once and waits for SIGTERM. A measurement tool for
// bench-launch, not part of the game: what launching costs any SDL program on this machine.
#include <SDL2/SDL.h>

int main()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_EVENTS) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("SDL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
    if (!w) return 1;
    SDL_StartTextInput();
    const auto show = [w] {
        if (SDL_Surface* s = SDL_GetWindowSurface(w)) {
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 128, 128, 128));
            SDL_UpdateWindowSurface(w);
        }
    };
    show();
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;)
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) show();
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
