// The event holder. Hosts read the record's fields directly and the library
// reads fixed places of SDL2's event, so both layouts are pinned below: a
// change in either must fail the build, not a host.
#include "inputwell.h"

#include <cstddef>
#include <cstdlib>

// One layout per pointer size: 4-byte pointers (wasm32, armhf, i686) give
// 16 bytes at 0/4/8/12, 8-byte pointers 24 bytes at 0/8/12/16.
static_assert(sizeof(void *) == 4 || sizeof(void *) == 8, "pointers are 4 or 8 bytes");
constexpr bool kNarrow = sizeof(void *) == 4;
static_assert(sizeof(EveRecord) == (kNarrow ? 16 : 24), "EveRecord is 16 or 24 bytes");
static_assert(offsetof(EveRecord, event) == 0, "EveRecord.event at 0");
static_assert(offsetof(EveRecord, x) == (kNarrow ? 4 : 8), "EveRecord.x at 4 or 8");
static_assert(offsetof(EveRecord, y) == (kNarrow ? 8 : 12), "EveRecord.y at 8 or 12");
static_assert(offsetof(EveRecord, button) == (kNarrow ? 12 : 16), "EveRecord.button at 12 or 16");

// SDL2 pads its event to 56 bytes on every platform, wasm32 included.
static_assert(sizeof(SDL_Event) == 56, "SDL_Event is 56 bytes");
static_assert(offsetof(SDL_Event, type) == 0, "event type at 0");
static_assert(offsetof(SDL_Event, key) + offsetof(SDL_KeyboardEvent, keysym) +
                      offsetof(SDL_Keysym, sym) ==
                  20,
              "key code at 20");
static_assert(offsetof(SDL_Event, button) + offsetof(SDL_MouseButtonEvent, button) == 16,
              "button byte at 16");
static_assert(sizeof(SDL_Keycode) == 4, "key code is 32 bits");

EveRecord *newEve(void)
{
    auto *holder = static_cast<EveRecord *>(std::malloc(sizeof(EveRecord)));
    if (holder == nullptr) {
        return nullptr;
    }
    // Cleared, so reads before the first event are defined: type 0 answers -1
    // from keyEveCode and button byte 0. A failed allocation leaves a holder
    // that reports nothing.
    holder->event = static_cast<SDL_Event *>(std::calloc(1, sizeof(SDL_Event)));
    holder->x = 0;
    holder->y = 0;
    holder->button = 0;
    return holder;
}

int eveType(EveRecord *holder)
{
    if (holder == nullptr || holder->event == nullptr) {
        return -1;
    }
    SDL_Event *const event = holder->event;
    if (SDL_PollEvent(event) == 0) {
        return -1;
    }
    // SDL2's types fit in 16 bits, so this is never negative.
    return static_cast<int>(event->type);
}

int keyEveCode(EveRecord *holder)
{
    if (holder == nullptr || holder->event == nullptr) {
        return -1;
    }
    switch (holder->event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT:
    case SDL_KEYMAPCHANGED:
        // Same four bytes for all five; for the text events they are bytes
        // 8 to 11 of the text.
        return holder->event->key.keysym.sym;
    default: return -1;
    }
}

EveRecord *mouseEveCode(EveRecord *holder)
{
    if (holder == nullptr) {
        return nullptr;
    }
    SDL_GetMouseState(&holder->x, &holder->y);
    // The byte is copied whatever the event's type; a holder without a buffer
    // reads like one whose buffer is still cleared.
    holder->button = holder->event != nullptr ? holder->event->button.button : 0;
    return holder;
}

void freeEve(EveRecord *holder)
{
    if (holder == nullptr) {
        return;
    }
    std::free(holder->event);
    std::free(holder);
}
