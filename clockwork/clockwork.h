/*
 * clockwork: SDL2's millisecond clock behind a flat C interface.
 *
 * Needs no start-up: SDL2 starts counting ticks on its first use.
 */
#ifndef CLOCKWORK_H
#define CLOCKWORK_H

#include <SDL.h>

/* Set by the build to export a symbol; empty for hosts. */
#ifndef CLOCKWORK_API
#define CLOCKWORK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/**
 * Block the calling thread for at least ms milliseconds (SDL_Delay()).
 *
 * The count is unsigned and passed unchanged: 0 still goes to SDL_Delay(),
 * and a negative number from a host arrives as 2^31 or more, a wait of
 * weeks. Never fails.
 */
extern CLOCKWORK_API void delayWin(Uint32 ms);

/**
 * \returns SDL_GetTicks() unchanged: milliseconds since SDL2 began counting,
 *          an unsigned 32-bit count that wraps after about 49.7 days.
 *          Never fails.
 */
extern CLOCKWORK_API Uint32 getTicks(void);

/**
 * \returns the tick count in seconds: SDL_GetTicks() taken as unsigned and
 *          divided by 1000.0 (so 9 ticks give exactly the double nearest to
 *          0.009), between 0.0 and 4294967.295. Never fails.
 */
extern CLOCKWORK_API double getSecondsTicks(void);

#ifdef __cplusplus
}
#endif

#endif /* CLOCKWORK_H */
