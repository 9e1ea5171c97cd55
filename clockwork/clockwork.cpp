// SDL2's millisecond clock, unscaled but for the one division to seconds.
#include "clockwork.h"

void delayWin(Uint32 ms) { SDL_Delay(ms); }

Uint32 getTicks(void) { return SDL_GetTicks(); }

double getSecondsTicks(void)
{
    // Widened as unsigned, so counts past 2^31 stay positive; a true division
    // (not a multiplication by 0.001, which rounds 9 ms to 0.009000000000000001).
    return static_cast<double>(SDL_GetTicks()) / 1000.0;
}
