/*
 * A host built against the installed libraries, once through pkg-config and
 * once through find_package(flatsdl): it draws one rectangle on SDL2's
 * software renderer, reads a pixel back, polls and reads the clock, and
 * prints the version it was compiled against.
 */
#include <brushwork.h>
#include <clockwork.h>
#include <glasspane.h>
#include <inputwell.h>
#include <stdio.h>

int main(void)
{
    SDL_Window *window = createWin("installed", 0, 0, 32, 32, 0);
    SDL_Renderer *renderer = window != NULL ? createRenderer(window) : NULL;
    EveRecord *eve = newEve();
    if (renderer == NULL || eve == NULL) {
        return 1;
    }
    setRenderDrawColor(renderer, 0, 0, 0, 255);
    renderClear(renderer);
    renderFillRect(renderer, 4, 4, 8, 8, 10, 20, 30, 255);
    Uint32 pixel = 0;
    SDL_Rect one = {6, 6, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    /* SDL2 queues at most 65535 events: past that, eveType is at fault. */
    for (int polls = 0; eveType(eve) != -1; ++polls) {
        if (polls > 100000) {
            printf("eveType never answered -1\n");
            return 1;
        }
    }
    printf("version %d.%d.%d pixel %08x clock %d\n", GLASSPANE_VERSION_MAJOR,
           GLASSPANE_VERSION_MINOR, GLASSPANE_VERSION_PATCH, (unsigned)pixel,
           getSecondsTicks() * 1000.0 >= (double)getTicks() - 1.0);
    freeEve(eve);
    freeRender(renderer);
    closeWin(window);
    return 0;
}
