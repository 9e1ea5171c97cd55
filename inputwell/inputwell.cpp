// The event holder. Hosts read the record's fields directly and the library
// reads fixed places of SDL2's event, so both layouts are pinned below: a
// change in either must fail the build, not a host.
#include "inputwell.h"

#include <cstddef>
#include <cstdlib>

#if defined(__wasm32__)
// WebAssembly's pointers are 4 bytes: the record is 16 bytes there.
static_assert(sizeof(void *) == 4, "wasm32 pointers are 4 bytes");
static_assert(sizeof(EveRecord) == 16, "EveRecord is 16 bytes on wasm32");
static_assert(offsetof(EveRecord, event) == 0, "EveRecord.event at 0");
static_assert(offsetof(EveRecord, x) == 4, "EveRecord.x at 4 on wasm32");
static_assert(offsetof(EveRecord, y) == 8, "EveRecord.y at 8 on wasm32");
static_assert(offsetof(EveRecord, button) == 12, "EveRecord.button at 12 on wasm32");
#else
static_assert(sizeof(void *) == 8, "the holder's layout is fixed for 64-bit hosts");
static_assert(sizeof(EveRecord) == 24, "EveRecord is 24 bytes");
static_assert(offsetof(EveRecord, event) == 0, "EveRecord.event at 0");
static_assert(offsetof(EveRecord, x) == 8, "EveRecord.x at 8");
static_assert(offsetof(EveRecord, y) == 12, "EveRecord.y at 12");
static_assert(offsetof(EveRecord, button) == 16, "EveRecord.button at 16");
#endif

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
