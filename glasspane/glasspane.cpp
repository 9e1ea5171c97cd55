// Video start-up and windows. The one piece of state in the whole system is
// the start-up flag below; everything else is SDL2's, reached by handle.
#include "glasspane.h"

#include <cstdio>
#include <cstdlib>

// Hosts read the flag through its symbol, as one byte.
static_assert(sizeof(bool) == 1, "sdl_initialized must be one byte");

// Zero-initialised storage, no initialiser: false until the first start-up.
// Deliberately never cleared, so SDL2 is started at most once per process
// and SDL_Quit is registered at exit at most once.
bool sdl_initialized;

bool sdl_init(void)
{
    if (sdl_initialized) {
        return true;
    }
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("%s", SDL_GetError());
        return false;
    }
    sdl_initialized = true;
    // SDL_Quit itself, no function of ours. The C runtime still files the
    // registration under this library, so unloading it (dlclose) runs
    // SDL_Quit then, not at process exit.
    std::atexit(SDL_Quit);
    return true;
}

SDL_Window *createWin(const char *title, int x, int y, int width, int height, int fullscreen)
{
    const Uint32 flags = fullscreen != 0 ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_SHOWN;
    if (!sdl_init()) {
        return nullptr;
    }
    SDL_Window *window = SDL_CreateWindow(title, x, y, width, height, flags);
    if (window == nullptr) {
        std::printf("%s\n", SDL_GetError());
    }
    return window;
}

void closeWin(SDL_Window *window)
{
    // SDL2 2.32 and SDL3 destroy a window's renderer with the window; 2.0.14
    // and 2.26 keep it, and its textures, allocated for the rest of the
    // process. So it goes first, on every SDL.
    if (SDL_Renderer *renderer = SDL_GetRenderer(window)) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

SDL_Surface *getWinSur(SDL_Window *window) { return SDL_GetWindowSurface(window); }

int updateWinSur(SDL_Window *window) { return SDL_UpdateWindowSurface(window); }
