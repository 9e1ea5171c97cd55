/*
 * inputwell: SDL2's event queue behind a flat C interface.
 *
 * A host makes an event holder with newEve(), drains the queue with
 * eveType() until it returns -1, asks keyEveCode() for a key event's code,
 * and calls mouseEveCode() to load the mouse position and the event's
 * button byte into the holder, whose fields it reads directly. The queue
 * runs once glasspane has started SDL2's video subsystem. All calls belong
 * on the thread that started it.
 *
 * Each export's \facts tag says as data what a binding needs to know of
 * it beyond its C types (docs/binding-authors.md).
 */
#ifndef INPUTWELL_H
#define INPUTWELL_H

/* The version of this library. All four headers give the same one, and the
 * build takes the project's version from here. */
#define INPUTWELL_VERSION_MAJOR 0
#define INPUTWELL_VERSION_MINOR 1
#define INPUTWELL_VERSION_PATCH 0

#include <SDL.h>

#include "flatsdl_api.h"
#ifndef INPUTWELL_API
#define INPUTWELL_API FLATSDL_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/**
 * The event holder. Hosts read x, y and button directly, so this layout is
 * fixed. On a 64-bit platform: event at offset 0, x at 8, y at 12, button at
 * 16, four padding bytes, 24 bytes in all. On wasm32 (the web build), whose
 * pointers are 4 bytes: event at 0, x at 4, y at 8, button at 12, 16 bytes.
 * Only this library writes it.
 */
typedef struct EveRecord {
    SDL_Event *event; /**< the holder's own one-event buffer; NULL if it could not be allocated */
    int x;            /**< mouse x from the last mouseEveCode(); 0 before */
    int y;            /**< mouse y from the last mouseEveCode(); 0 before */
    int button; /**< byte 16 of the buffered event (0..255) from the last mouseEveCode(); 0 before
                 */
} EveRecord;

/**
 * Make an event holder with a cleared event buffer and x, y, button 0.
 *
 * \returns the holder, or NULL when it cannot be allocated. If only the
 *          buffer cannot be allocated, the holder is returned with event
 *          NULL; it then reports nothing. Release it with freeEve().
 * \threadsafety Any thread; a holder is used by one thread at a time.
 * \facts result=handle
 * \sa freeEve
 * \since flatsdl 0.1.0
 */
extern INPUTWELL_API EveRecord *newEve(void);

/**
 * Take the next event off SDL2's queue into the holder's buffer, without
 * waiting. Nothing is filtered; x, y and button are not touched.
 *
 * \param holder the holder to poll into; NULL is accepted
 * \returns the event's type (SDL_QUIT, SDL_KEYDOWN, ...; never negative), or
 *          -1 when no event is pending, the holder is NULL or it has no
 *          buffer (then the queue is not polled). -1 carries no error text.
 * \threadsafety Call it on the thread that started SDL2's video, as SDL2
 *               requires of SDL_PollEvent().
 * \facts result=query nullable=holder
 * \since flatsdl 0.1.0
 */
extern INPUTWELL_API int eveType(EveRecord *holder);

/**
 * Read the key code of the buffered event, without polling.
 *
 * \param holder the holder whose buffered event is read; NULL is accepted
 * \returns the 32-bit value at byte 20 of the buffered event (for key down
 *          and key up, the SDL_Keycode) when its type is SDL_KEYDOWN,
 *          SDL_KEYUP, SDL_TEXTEDITING, SDL_TEXTINPUT or SDL_KEYMAPCHANGED;
 *          -1 for any other type, a NULL holder or a holder without buffer.
 * \threadsafety Touches only the holder: the thread that uses the holder.
 * \facts result=query nullable=holder
 * \since flatsdl 0.1.0
 */
extern INPUTWELL_API int keyEveCode(EveRecord *holder);

/**
 * Load the holder's x, y and button, without polling.
 *
 * x and y come from SDL_GetMouseState() (relative to the window with mouse
 * focus, unclamped); button is byte 16 of the buffered event as an unsigned
 * byte, whatever its type (for button events, SDL_BUTTON_LEFT 1 ...
 * SDL_BUTTON_X2 5).
 *
 * \param holder the holder to load
 * \returns holder, to read x, y and button from. For a NULL holder, NULL
 *          and nothing is done; for a holder without buffer, x and y are
 *          loaded and button is set to 0.
 * \threadsafety Call it on the thread that started SDL2's video.
 * \facts result=handle same_as=holder nullable=holder
 * \sa eveType
 * \since flatsdl 0.1.0
 */
extern INPUTWELL_API EveRecord *mouseEveCode(EveRecord *holder);

/**
 * Release a holder and its buffer.
 *
 * \param holder a holder from newEve(), not released before; NULL does
 *               nothing. The pointer is dead afterwards.
 * \threadsafety The thread that uses the holder.
 * \facts result=none frees=holder nullable=holder
 * \sa newEve
 * \since flatsdl 0.1.0
 */
extern INPUTWELL_API void freeEve(EveRecord *holder);

#ifdef __cplusplus
}
#endif

#endif /* INPUTWELL_H */
