/* Loaded with LD_PRELOAD into a binding's test process: SDL_CreateWindow and
 * SDL_CreateRenderer refuse what refusal.h names and forward everything else
 * to SDL, as the C tests' own definitions do; SDL_GetTicks answers
 * FLATSDL_TEST_TICKS when it is set, so a test reads a clock 25 days or more
 * into a process without waiting for it; SDL_PollEvent gives an event of
 * type 0 on every poll when FLATSDL_TEST_ENDLESS_QUEUE is set, so eveType
 * answers 0 forever and a host's drain meets its bound. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

#include "refusal.h"

static int titled(const char *title, const char *refused)
{
    return title != NULL && strcmp(title, refused) == 0;
}

SDL_Window *SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags)
{
    if (titled(title, FLATSDL_REFUSED_TITLE)) {
        SDL_SetError("%s", FLATSDL_REFUSED_TEXT);
        return NULL;
    }
    SDL_Window *(*sdl)(const char *, int, int, int, int, Uint32);
    *(void **)&sdl = dlsym(RTLD_NEXT, "SDL_CreateWindow"); /* POSIX's idiom */
    return sdl(title, x, y, w, h, flags);
}

SDL_Renderer *SDL_CreateRenderer(SDL_Window *window, int index, Uint32 flags)
{
    if (window != NULL && titled(SDL_GetWindowTitle(window), FLATSDL_NO_RENDERER_TITLE)) {
        SDL_SetError("%s", FLATSDL_REFUSED_TEXT);
        return NULL;
    }
    SDL_Renderer *(*sdl)(SDL_Window *, int, Uint32);
    *(void **)&sdl = dlsym(RTLD_NEXT, "SDL_CreateRenderer");
    return sdl(window, index, flags);
}

Uint32 SDL_GetTicks(void)
{
    const char *ticks = getenv(FLATSDL_TICKS_VARIABLE);
    if (ticks != NULL) {
        return (Uint32)strtoul(ticks, NULL, 10);
    }
    Uint32 (*sdl)(void);
    *(void **)&sdl = dlsym(RTLD_NEXT, "SDL_GetTicks");
    return sdl();
}

int SDL_PollEvent(SDL_Event *event)
{
    if (getenv(FLATSDL_ENDLESS_VARIABLE) != NULL) {
        if (event != NULL) {
            memset(event, 0, sizeof *event);
        }
        return 1;
    }
    int (*sdl)(SDL_Event *);
    *(void **)&sdl = dlsym(RTLD_NEXT, "SDL_PollEvent");
    return sdl(event);
}
