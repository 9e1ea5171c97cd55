/*
 * A Windows host linked as MSVC links it: through the import libraries made
 * by llvm-dlltool from the export definitions (the .lib files an MSVC user
 * gets) and with MinGW's auto-import off, so that the start-up flag, a data
 * symbol, only arrives through the headers' __declspec(dllimport). It starts
 * SDL2, draws and reads a pixel back, polls a key event and reads the clock.
 */
#include <stdbool.h>
#include <stdio.h>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

static int failures;
static void check(bool ok, const char *what)
{
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    failures += ok ? 0 : 1;
}

int main(void)
{
    check(!sdl_initialized, "the flag reads 0 through the import before start-up");
    SDL_Window *window = createWin("msvc-style", 0, 0, 32, 32, 0);
    check(window != NULL && sdl_initialized, "createWin starts SDL2 and the flag reads 1");
    SDL_Renderer *renderer = createRenderer(window);
    check(renderFillRect(renderer, 0, 0, 32, 32, 10, 20, 30, 255) == 0, "renderFillRect");
    Uint32 pixel = 0;
    SDL_Rect one = {4, 4, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    check(pixel == 0xff1e140au, "the pixel drawn is read back");
    EveRecord *eve = newEve();
    int polls = 0;
    while (eveType(eve) != -1 && ++polls < 100000) {
    }
    check(polls < 100000, "eveType answers -1 on an emptied queue");
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    check(eveType(eve) == SDL_KEYDOWN && keyEveCode(eve) == SDLK_a,
          "a key event through the holder");
    const Uint32 before = getTicks();
    delayWin(2);
    check(getTicks() >= before && getSecondsTicks() >= 0.0, "the clock");
    freeEve(eve);
    freeRender(renderer);
    closeWin(window);
    printf("%s\n", failures == 0 ? "all hold" : "FAILED");
    return failures == 0 ? 0 : 1;
}
