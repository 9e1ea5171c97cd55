/*
 * host_rects' loop through brushwork as one C function, for bench/java/Calls.java
 * to call once a frame: C's loop and Java's, timed in the same process.
 */
#include "brushwork.h"

__attribute__((visibility("default"))) int c_fills(SDL_Renderer *renderer, int size)
{
    int sum = 0;
    for (int i = 0; i < 1000; i++) {
        sum +=
            renderFillRect(renderer, i * 7 % 236, i * 13 % 236, size, size, 200, 100, i & 255, 128);
    }
    return sum;
}
