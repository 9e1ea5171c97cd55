/*
 * The seven benchmarked calls in a loop, through the libraries or as the raw
 * SDL2 sequence each stands for, for counting instructions under callgrind:
 *
 *   host_loop ours|raw LOOPS
 *
 * Run it at two loop lengths; the difference cancels start-up.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: host_loop ours|raw LOOPS\n");
        return 2;
    }
    /* Any word other than "ours" selects the raw calls. */
    const int ours = strcmp(argv[1], "ours") == 0;
    const long loops = atol(argv[2]);
    SDL_Window *w = createWin("bench", 0, 0, 64, 64, 0);
    SDL_Renderer *r = createRenderer(w);
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture *t = createTextureFromSur(r, s);
    EveRecord *eve = newEve();
    SDL_Event event;
    /* Events left from creating the window are drained first, so they do not add work to the
       counted polls. */
    while (SDL_PollEvent(&event)) {
    }
    /* Collects the results of the poll and tick calls; printing its low bit at the end keeps them
       in use. */
    unsigned long sink = 0;
    for (long i = 0; i < loops; i++) {
        /* The mode is tested on every pass in both modes, so its cost falls on each alike. */
        if (ours) {
            renderFillRect(r, 1, 1, 4, 4, 10, 20, 30, 255);
            renderDrawLine(r, 0, 0, 5, 5, 10, 20, 30, 255);
            renderDrawPoint(r, 3, 3, 10, 20, 30, 255);
            renderCopy(r, t, 0, 0, 8, 8);
            renderCopyEx(r, t, 0, 0, 8, 8, 30.0, 4, 4, 1);
            sink += (unsigned long)eveType(eve);
            sink += getTicks();
        } else {
            SDL_Rect rect = {1, 1, 4, 4};
            SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
            SDL_RenderFillRect(r, &rect);
            /* The colour is set again although it has not changed, because each drawing call in
               the other branch takes its own colour. Dropping the repeats would leave the raw side
               doing less than the sequence it stands for. */
            SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
            SDL_RenderDrawLine(r, 0, 0, 5, 5);
            SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
            SDL_RenderDrawPoint(r, 3, 3);
            SDL_Rect dest = {0, 0, 8, 8};
            SDL_RenderCopy(r, t, NULL, &dest);
            SDL_Point centre = {4, 4};
            SDL_RenderCopyEx(r, t, NULL, &dest, 30.0, &centre, SDL_FLIP_HORIZONTAL);
            /* Once the queue is empty this adds 0; the call itself is what gets counted. */
            sink += (unsigned long)SDL_PollEvent(&event);
            sink += SDL_GetTicks();
        }
    }
    printf("%lu\n", sink & 1);
    freeEve(eve);
    SDL_FreeSurface(s);
    /* The renderer is released before the window it draws to. */
    freeRender(r);
    closeWin(w);
    return 0;
}
