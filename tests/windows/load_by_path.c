/*
 * A Windows host that links none of the libraries: it loads the four DLLs by
 * their absolute path with LoadLibraryExA(..., LOAD_WITH_ALTERED_SEARCH_PATH),
 * so that each finds SDL2.dll beside itself, and uses them through
 * GetProcAddress: a frame drawn and read back, a key event through the
 * holder, the clock, and the start-up flag read as data.
 *
 *   load_by_path LIBDIR      (LIBDIR as a Windows path, e.g. Z:\work\lib)
 */
#include <SDL.h>
#include <stdbool.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

/* Loads the four libraries at run time, resolves their exports into local function pointers, then
   drives them in sequence from window creation to teardown. Two SDL2 functions come from the
   SDL2.dll already in the process, so the pixel read and the pushed key act on the same SDL state
   the libraries use. Each result passes through a check that prints a line and counts failures,
   and the exit status is 0 only when that count is zero. A wrong argument count or a missing
   module ends the run with 2. */
typedef struct EveRecord EveRecord; /* only passed back and forth here */

/* Returns NULL after printing the error, so the caller can try the remaining libraries and report
   every one that is missing before it gives up. */
static HMODULE load(const char *folder, const char *name)
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s\\%s.dll", folder, name);
    HMODULE module = LoadLibraryExA(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == NULL) {
        fprintf(stderr, "cannot load %s (error %lu)\n", path, GetLastError());
    }
    return module;
}

/* A function of MODULE as the pointer type of TARGET. */
#define FIND(target, module, name)                                                                 \
    do {                                                                                           \
        FARPROC address = GetProcAddress(module, name);                                            \
        memcpy(&(target), &address, sizeof(target));                                               \
    } while (0)

static int failures;
static void check(bool ok, const char *what)
{
    printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    failures += ok ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: load_by_path LIBDIR\n");
        return 2;
    }
    HMODULE glasspane = load(argv[1], "glasspane"), brushwork = load(argv[1], "brushwork");
    HMODULE inputwell = load(argv[1], "inputwell"), clockwork = load(argv[1], "clockwork");
    /* GetModuleHandleA loads nothing: it finds SDL2.dll only if loading the libraries has already
       brought it in. */
    HMODULE sdl2 = GetModuleHandleA("SDL2.dll");
    if (!glasspane || !brushwork || !inputwell || !clockwork || !sdl2) {
        return 2;
    }
    /* These types must match the exported signatures by hand, because FIND copies a bare address
       and the compiler cannot compare the two. */
    SDL_Window *(*createWin)(const char *, int, int, int, int, int);
    void (*closeWin)(SDL_Window *);
    SDL_Renderer *(*createRenderer)(SDL_Window *);
    void (*freeRender)(SDL_Renderer *);
    int (*renderFillRect)(SDL_Renderer *, int, int, int, int, int, int, int, int);
    EveRecord *(*newEve)(void);
    int (*eveType)(EveRecord *), (*keyEveCode)(EveRecord *);
    void (*freeEve)(EveRecord *);
    void (*delayWin)(Uint32);
    Uint32 (*getTicks)(void);
    double (*getSecondsTicks)(void);
    int (*readPixels)(SDL_Renderer *, const SDL_Rect *, Uint32, void *, int);
    int (*pushEvent)(SDL_Event *);
    FIND(createWin, glasspane, "createWin");
    FIND(closeWin, glasspane, "closeWin");
    FIND(createRenderer, brushwork, "createRenderer");
    FIND(freeRender, brushwork, "freeRender");
    FIND(renderFillRect, brushwork, "renderFillRect");
    FIND(newEve, inputwell, "newEve");
    FIND(eveType, inputwell, "eveType");
    FIND(keyEveCode, inputwell, "keyEveCode");
    FIND(freeEve, inputwell, "freeEve");
    FIND(delayWin, clockwork, "delayWin");
    FIND(getTicks, clockwork, "getTicks");
    FIND(getSecondsTicks, clockwork, "getSecondsTicks");
    FIND(readPixels, sdl2, "SDL_RenderReadPixels");
    FIND(pushEvent, sdl2, "SDL_PushEvent");
    /* For exported data GetProcAddress gives the variable's address, so each dereference reads the
       flag's current value. */
    const bool *initialized = NULL; /* data: the address of the flag */
    FIND(initialized, glasspane, "sdl_initialized");

    check(initialized != NULL && !*initialized, "sdl_initialized reads 0 before start-up");
    SDL_Window *window = createWin("by path", 0, 0, 32, 32, 0);
    check(window != NULL && *initialized, "createWin starts SDL2; sdl_initialized reads 1");
    SDL_Renderer *renderer = window != NULL ? createRenderer(window) : NULL;
    check(renderer != NULL, "createRenderer");
    if (renderer == NULL) {
        return 1;
    }
    check(renderFillRect(renderer, 0, 0, 32, 32, 10, 20, 30, 255) == 0, "renderFillRect");
    Uint32 pixel = 0;
    const SDL_Rect one = {5, 5, 1, 1};
    readPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    /* ABGR8888 puts alpha in the top byte and red in the lowest: 255, 30, 20, 10 become ff, 1e,
       14, 0a. */
    check(pixel == 0xff1e140au, "the pixel reads back as drawn");

    EveRecord *eve = newEve();
    int polls = 0;
    /* Drains whatever start-up queued; the bound turns a queue that never empties into a failed
       check instead of a hang. */
    while ((eveType(eve) != -1 || eveType(eve) != -1) && ++polls < 100000) {
    }
    check(polls < 100000, "eveType answers -1 twice in a row on an emptied queue");
    SDL_Event key;
    memset(&key, 0, sizeof key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    pushEvent(&key);
    /* The order matters: eveType takes the event into the holder before keyEveCode reads its key. */
    check(eveType(eve) == SDL_KEYDOWN && keyEveCode(eve) == SDLK_a,
          "a key event through the holder");

    const Uint32 before = getTicks();
    delayWin(20);
    const Uint32 after = getTicks();
    /* Unsigned subtraction stays right if the counter wraps: from 0xfffffff0 to 4 is 20. */
    check(after - before >= 20, "delayWin(20) waits 20 ms by getTicks");
    const double seconds = getSecondsTicks();
    /* Read after the tick count, so it cannot be lower: 1500 ticks allow 1.5 up to 2.5 seconds. */
    check(seconds >= after / 1000.0 && seconds < after / 1000.0 + 1.0, "getSecondsTicks");

    freeEve(eve);
    /* The renderer goes first, since closeWin releases one that is still alive and would leave
       this pointer dangling. */
    freeRender(renderer);
    closeWin(window);
    printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
