/*
 * clockwork: SDL2's millisecond clock behind a flat C interface.
 *
 * Needs no start-up: SDL2 starts counting ticks on its first use.
 *
 * Each export's \facts tag says as data what a binding needs to know of
 * it beyond its C types (docs/binding-authors.md).
 */
#ifndef CLOCKWORK_H
#define CLOCKWORK_H

/* The version of this library. All four headers give the same one, and the
 * build takes the project's version from here. */
#define CLOCKWORK_VERSION_MAJOR 0
#define CLOCKWORK_VERSION_MINOR 1
#define CLOCKWORK_VERSION_PATCH 0

#include <SDL.h>

#include "flatsdl_api.h"
#ifndef CLOCKWORK_API
#define CLOCKWORK_API FLATSDL_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/**
 * Block the calling thread for at least ms milliseconds (SDL_Delay()).
 *
 * \param ms milliseconds, unsigned and passed unchanged: 0 still goes to
 *           SDL_Delay(), and a negative number from a host arrives as 2^31
 *           or more, a wait of weeks
 * \threadsafety Any thread; it blocks only the caller. Never fails.
 * \facts result=none blocks
 * \since flatsdl 0.1.0
 */
extern CLOCKWORK_API void delayWin(Uint32 ms);

/**
 * Read SDL2's tick count in milliseconds.
 *
 * \returns SDL_GetTicks() unchanged: milliseconds since SDL2 began counting,
 *          an unsigned 32-bit count that wraps after about 49.7 days.
 *          Never fails.
 * \threadsafety Any thread.
 * \facts result=value
 * \sa getSecondsTicks
 * \since flatsdl 0.1.0
 */
extern CLOCKWORK_API Uint32 getTicks(void);

/**
 * Read SDL2's tick count in seconds.
 *
 * \returns SDL_GetTicks() taken as unsigned and divided by 1000.0 (so 9
 *          ticks give exactly the double nearest to 0.009), between 0.0 and
 *          4294967.295. Never fails.
 * \threadsafety Any thread.
 * \facts result=value
 * \sa getTicks
 * \since flatsdl 0.1.0
 */
extern CLOCKWORK_API double getSecondsTicks(void);

#ifdef __cplusplus
}
#endif

#endif /* CLOCKWORK_H */
