/*
 * inputwell: SDL2's event queue behind a flat C interface.
 *
 * A host makes an event holder with newEve(), drains the queue with
 * eveType() until it returns -1, asks keyEveCode() for a key event's code,
 * and calls mouseEveCode() to load the mouse position and the event's
 * button byte into the holder, whose fields it reads directly. The queue
 * runs once glasspane has started SDL2's video subsystem. All calls belong
 * on the thread that started it.
 */
#ifndef INPUTWELL_H
#define INPUTWELL_H

#include <SDL.h>

/* Set by the build to export a symbol; empty for hosts. */
#ifndef INPUTWELL_API
#define INPUTWELL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/**
 * The event holder. Hosts read x, y and button directly, so this layout is
 * fixed (64-bit): event at offset 0, x at 8, y at 12, button at 16, four
 * padding bytes, 24 bytes in all. Only this library writes it.
 */
typedef struct EveRecord {
    SDL_Event *event; /**< the holder's own one-event buffer; NULL if it could not be allocated */
    int x;            /**< mouse x from the last mouseEveCode(); 0 before */
    int y;            /**< mouse y from the last mouseEveCode(); 0 before */
    int button;       /**< byte 16 of the buffered event (0..255) from the last mouseEveCode(); 0 before */
} EveRecord;

/**
 * Make an event holder with a cleared event buffer and x, y, button 0.
 *
 * \returns the holder, or NULL when it cannot be allocated. If only the
 *          buffer cannot be allocated, the holder is returned with event
 *          NULL; it then reports nothing. Release it with freeEve().
 */
extern INPUTWELL_API EveRecord *newEve(void);

/**
 * Take the next event off SDL2's queue into the holder's buffer, without
 * waiting. Nothing is filtered; x, y and button are not touched.
 *
 * \returns the event's type (SDL_QUIT, SDL_KEYDOWN, ...; never negative), or
 *          -1 when no event is pending, the holder is NULL or it has no
 *          buffer (then the queue is not polled). -1 carries no error text.
 */
extern INPUTWELL_API int eveType(EveRecord *holder);

/**
 * Read the key code of the buffered event, without polling.
 *
 * \returns the 32-bit value at byte 20 of the buffered event (for key down
 *          and key up, the SDL_Keycode) when its type is SDL_KEYDOWN,
 *          SDL_KEYUP, SDL_TEXTEDITING, SDL_TEXTINPUT or SDL_KEYMAPCHANGED;
 *          -1 for any other type, a NULL holder or a holder without buffer.
 */
extern INPUTWELL_API int keyEveCode(EveRecord *holder);

/**
 * Load the holder: x and y from SDL_GetMouseState() (relative to the window
 * with mouse focus, unclamped), button from byte 16 of the buffered event
 * as an unsigned byte, whatever its type (for button events, SDL_BUTTON_LEFT
 * 1 ... SDL_BUTTON_X2 5). Does not poll.
 *
 * \returns holder, to read x, y and button from. For a NULL holder, NULL
 *          and nothing is done; for a holder without buffer, x and y are
 *          loaded and button is set to 0.
 */
extern INPUTWELL_API EveRecord *mouseEveCode(EveRecord *holder);

/**
 * Release a holder and its buffer. NULL does nothing. The pointer is dead
 * afterwards; never release a holder twice.
 */
extern INPUTWELL_API void freeEve(EveRecord *holder);

#ifdef __cplusplus
}
#endif

#endif /* INPUTWELL_H */
