// Pins the type of every export as declared for hosts: a changed parameter
// or result type fails the build.
#include <cstddef>
#include <type_traits>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

// decltype(&fn) keeps the whole function pointer type, and is_same_v allows no conversion, so an
// int in place of a Uint32, or a lost const, stops the build. Nothing is called here, so the pins
// need only the headers. The commas in a type sit inside parentheses, which keeps it one macro
// argument.
#define PIN(fn, type) static_assert(std::is_same_v<decltype(&fn), type>, #fn)

PIN(sdl_init, bool (*)());
// A variable, so its own type is compared without &, and its size is pinned as well because C++
// leaves sizeof(bool) to the platform.
static_assert(std::is_same_v<decltype(sdl_initialized), bool> && sizeof(sdl_initialized) == 1);
PIN(createWin, SDL_Window *(*)(const char *, int, int, int, int, int));
PIN(closeWin, void (*)(SDL_Window *));
PIN(getWinSur, SDL_Surface *(*)(SDL_Window *));
PIN(updateWinSur, int (*)(SDL_Window *));

PIN(createRenderer, SDL_Renderer *(*)(SDL_Window *));
PIN(freeRender, void (*)(SDL_Renderer *));
PIN(createTargetTexture, SDL_Texture *(*)(SDL_Window *, SDL_Renderer *));
PIN(createTextureFromSur, SDL_Texture *(*)(SDL_Renderer *, SDL_Surface *));
PIN(setRenderTarget, int (*)(SDL_Renderer *, SDL_Texture *));
PIN(resetRenderTarget, int (*)(SDL_Renderer *));
PIN(renderClear, int (*)(SDL_Renderer *));
PIN(renderPresent, void (*)(SDL_Renderer *));
PIN(setRenderDrawColor, int (*)(SDL_Renderer *, int, int, int, int));
// The pin fixes the number and types of the eight ints but not their meaning: swapping two of them
// would still pass.
PIN(renderFillRect, int (*)(SDL_Renderer *, int, int, int, int, int, int, int, int));
PIN(renderDrawRect, int (*)(SDL_Renderer *, int, int, int, int, int, int, int, int));
PIN(renderDrawLine, int (*)(SDL_Renderer *, int, int, int, int, int, int, int, int));
PIN(renderDrawPoint, int (*)(SDL_Renderer *, int, int, int, int, int, int));
PIN(renderCopy, int (*)(SDL_Renderer *, SDL_Texture *, int, int, int, int));
PIN(renderCopyEx,
    int (*)(SDL_Renderer *, SDL_Texture *, int, int, int, int, double, int, int, int));
PIN(renderCopyExWin, int (*)(SDL_Window *, SDL_Renderer *, SDL_Texture *, double, int, int, int));

PIN(newEve, EveRecord *(*)());
PIN(eveType, int (*)(EveRecord *));
PIN(keyEveCode, int (*)(EveRecord *));
PIN(mouseEveCode, EveRecord *(*)(EveRecord *));
PIN(freeEve, void (*)(EveRecord *));
// The offsets leave bytes 0 to 7 for the event pointer, so this layout holds for 8-byte pointers;
// the record's 24 bytes are a multiple of that alignment.
static_assert(sizeof(EveRecord) == 24 && offsetof(EveRecord, x) == 8 &&
              offsetof(EveRecord, y) == 12 && offsetof(EveRecord, button) == 16);

PIN(delayWin, void (*)(Uint32));
PIN(getTicks, Uint32 (*)());
PIN(getSecondsTicks, double (*)());
