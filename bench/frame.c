/*
 * The realistic frame from C: 2,000 coloured 8x8 fills and 200 turned 32x32
 * copies a frame on SDL2's software renderer, through the libraries or as
 * the raw SDL2 calls they stand for. Prints frames per second over the
 * timed frames and an FNV-1a hash of the last frame's pixels, which every
 * host's version of this scene must reproduce (bench/frame.py, frame.lua,
 * frame.js, and the web's).
 *
 *   frame ours|raw FRAMES
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brushwork.h"
#include "glasspane.h"

enum { W = 320, H = 240, FILLS = 2000, COPIES = 200, SPRITE = 32 };

static Uint32 fnv1a(const Uint8 *bytes, size_t size)
{
    Uint32 hash = 2166136261u;
    for (size_t i = 0; i < size; i++) {
        hash = (hash ^ bytes[i]) * 16777619u;
    }
    return hash;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: frame ours|raw FRAMES\n");
        return 2;
    }
    const int ours = strcmp(argv[1], "ours") == 0;
    const int frames = atoi(argv[2]);
    SDL_Window *window = createWin("frame", 0, 0, W, H, 0);
    SDL_Renderer *renderer = window ? createRenderer(window) : NULL;
    if (renderer == NULL) {
        return 1;
    }
    /* The sprite: a gradient, translucent towards its bottom right. */
    static Uint8 pixels[SPRITE * SPRITE * 4];
    for (int y = 0; y < SPRITE; y++) {
        for (int x = 0; x < SPRITE; x++) {
            Uint8 *p = pixels + (y * SPRITE + x) * 4;
            p[0] = (Uint8)(x * 8);
            p[1] = (Uint8)(y * 8);
            p[2] = 200;
            p[3] = (Uint8)(255 - (x + y) * 3);
        }
    }
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, SPRITE, SPRITE, 32,
                                                              SPRITE * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture *sprite = createTextureFromSur(renderer, surface);
    SDL_FreeSurface(surface);

    Uint64 spent = 0;
    for (int f = -5; f < frames; f++) { /* five frames to warm up */
        const Uint64 start = SDL_GetPerformanceCounter();
        if (ours) {
            setRenderDrawColor(renderer, 0, 0, 0, 255);
            renderClear(renderer);
        } else {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        for (int i = 0; i < FILLS; i++) {
            const int x = (i * 37 + f * 3) % (W - 8), y = (i * 91 + f * 5) % (H - 8);
            if (ours) {
                renderFillRect(renderer, x, y, 8, 8, i * 7 & 255, i * 13 & 255, i * 29 & 255, 160);
            } else {
                SDL_SetRenderDrawColor(renderer, (Uint8)(i * 7), (Uint8)(i * 13), (Uint8)(i * 29),
                                       160);
                const SDL_Rect rect = {x, y, 8, 8};
                SDL_RenderFillRect(renderer, &rect);
            }
        }
        for (int j = 0; j < COPIES; j++) {
            const int x = (j * 53 + f * 7) % (W - SPRITE), y = (j * 97) % (H - SPRITE);
            const double angle = (j * 15 + f * 2) % 360;
            if (ours) {
                renderCopyEx(renderer, sprite, x, y, SPRITE, SPRITE, angle, 16, 16, j % 4);
            } else {
                const SDL_Rect dest = {x, y, SPRITE, SPRITE};
                const SDL_Point centre = {16, 16};
                SDL_RenderCopyEx(renderer, sprite, NULL, &dest, angle, &centre,
                                 (SDL_RendererFlip)(j % 4));
            }
        }
        Uint64 drawn = SDL_GetPerformanceCounter() - start;
        if (f == frames - 1) { /* the read-back is not timed */
            static Uint8 frame[W * H * 4];
            SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ABGR8888, frame, W * 4);
            printf("hash %08x\n", fnv1a(frame, sizeof frame));
        }
        const Uint64 present = SDL_GetPerformanceCounter();
        if (ours) {
            renderPresent(renderer);
        } else {
            SDL_RenderPresent(renderer);
        }
        if (f >= 0) {
            spent += drawn + (SDL_GetPerformanceCounter() - present);
        }
    }
    printf("%.1f\n", (double)frames * (double)SDL_GetPerformanceFrequency() / (double)spent);
    freeRender(renderer);
    closeWin(window);
    return 0;
}
