/*
 * Coloured filled rectangles from C, 1,000 a frame on SDL2's software
 * renderer, through brushwork or as the raw SDL2 calls it stands for; prints
 * nanoseconds a rectangle over the timed frames. bench/hosts.py runs it
 * beside the same loop in the other hosts.
 *
 *   host_rects ours|raw SIZE FRAMES
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brushwork.h"
#include "glasspane.h"

enum { RECTS = 1000, SPAN = 236 };

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: host_rects ours|raw SIZE FRAMES\n");
        return 2;
    }
    const int ours = strcmp(argv[1], "ours") == 0;
    const int size = atoi(argv[2]);
    const int frames = atoi(argv[3]);
    SDL_Window *window = createWin("rects", 0, 0, 256, 256, 0);
    SDL_Renderer *renderer = window ? createRenderer(window) : NULL;
    if (renderer == NULL) {
        return 1;
    }
    Uint64 spent = 0;
    for (int frame = -5; frame < frames; frame++) { /* five frames to warm up */
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const Uint64 start = SDL_GetPerformanceCounter();
        for (int i = 0; i < RECTS; i++) {
            const int x = i * 7 % SPAN, y = i * 13 % SPAN;
            if (ours) {
                renderFillRect(renderer, x, y, size, size, 200, 100, i & 255, 128);
            } else {
                SDL_SetRenderDrawColor(renderer, 200, 100, (Uint8)(i & 255), 128);
                const SDL_Rect rect = {x, y, size, size};
                SDL_RenderFillRect(renderer, &rect);
            }
        }
        if (frame >= 0) {
            spent += SDL_GetPerformanceCounter() - start;
        }
        SDL_RenderPresent(renderer);
    }
    printf("%.1f\n", (double)spent * 1e9 / (double)SDL_GetPerformanceFrequency() / frames / RECTS);
    freeRender(renderer);
    closeWin(window);
    return 0;
}
