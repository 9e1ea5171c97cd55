/*
 * A host's frame loop through all four libraries, for memcheck and for the
 * long run: events pushed and drained, primitives, a target texture, turned
 * copies and present, every frame.
 *
 *   frame_loop FRAMES [MAX_GROWTH_KIB]
 *
 * With MAX_GROWTH_KIB it compares resident memory after the loop with what
 * it was after the first frames (once the textures exist and the renderer
 * has settled), and fails if it grew by more. Exits 0 when every call gave
 * what it should.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

static long resident_kib(void)
{
#ifdef _WIN32
    return -1; /* the memory bound is checked on Linux, through /proc */
#else
    long pages = 0, resident = 0;
    FILE *f = fopen("/proc/self/statm", "r");
    if (f == NULL) {
        return -1;
    }
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) {
        resident = -1;
    }
    fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

static int failures;
#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "frame_loop: %s failed (line %d)\n", #cond, __LINE__);                 \
            failures++;                                                                            \
        }                                                                                          \
    } while (0)

int main(int argc, char **argv)
{
    const int frames = argc > 1 ? atoi(argv[1]) : 300;
    const long max_growth = argc > 2 ? atol(argv[2]) : -1;

    SDL_Window *window = createWin("frame loop", 0, 0, 96, 64, 0);
    SDL_Renderer *renderer = window ? createRenderer(window) : NULL;
    if (renderer == NULL) {
        return 2;
    }
    SDL_Texture *frame = createTargetTexture(window, renderer);
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(surface, NULL, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    SDL_Texture *sprite = createTextureFromSur(renderer, surface);
    SDL_FreeSurface(surface);
    EveRecord *eve = newEve();
    CHECK(frame != NULL && sprite != NULL && eve != NULL);

    long baseline = -1;
    int keys = 0, clicks = 0;
    for (int n = 0; n < frames; n++) {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = n % 2 ? SDL_KEYDOWN : SDL_MOUSEBUTTONDOWN;
        e.key.keysym.sym = SDLK_SPACE;     /* byte 20 */
        e.button.button = SDL_BUTTON_LEFT; /* byte 16 */
        SDL_PushEvent(&e);
        int polls = 0;
        for (int type; (type = eveType(eve)) != -1;) {
            /* SDL2 queues at most 65535 events: past that, eveType is at fault. */
            if (++polls > 100000) {
                fprintf(stderr, "frame_loop: eveType never answered -1 in frame %d\n", n);
                return 1;
            }
            if (type == SDL_KEYDOWN) {
                keys += keyEveCode(eve) == SDLK_SPACE;
            } else if (type == SDL_MOUSEBUTTONDOWN) {
                clicks += mouseEveCode(eve)->button == SDL_BUTTON_LEFT;
            }
        }

        CHECK(setRenderTarget(renderer, frame) == 0);
        CHECK(setRenderDrawColor(renderer, 10, 10, 30, 255) == 0);
        CHECK(renderClear(renderer) == 0);
        CHECK(renderFillRect(renderer, n % 80, 5, 16, 16, 255, 255, 0, 160) == 0);
        CHECK(renderDrawRect(renderer, 2, 2, 92, 60, 255, 255, 255, 255) == 0);
        CHECK(renderDrawLine(renderer, 0, 0, 95, 63, 0, 255, 0, 128) == 0);
        CHECK(renderDrawPoint(renderer, n % 96, 40, 255, 0, 255, 255) == 0);
        CHECK(renderCopy(renderer, sprite, 10, 30, 32, 16) == 0);
        CHECK(renderCopyEx(renderer, sprite, 50, 30, 32, 16, (double)(n % 360), 16, 8, n % 4) == 0);
        CHECK(resetRenderTarget(renderer) == 0);
        CHECK(renderClear(renderer) == 0);
        CHECK(renderCopyExWin(window, renderer, frame, n % 2 ? 180.0 : 0.0, 48, 32,
                              SDL_FLIP_HORIZONTAL) == 0);
        renderPresent(renderer);
        (void)getSecondsTicks();
        delayWin(0);
        if (n == 100 || (baseline < 0 && n == frames - 1)) {
            baseline = resident_kib();
        }
    }
    const long after = resident_kib();
    CHECK(keys == frames / 2 && clicks == frames - frames / 2);

    freeEve(eve);
    freeRender(renderer);
    closeWin(window);

    if (max_growth >= 0) {
        printf("resident memory: %ld KiB after frame 100, %ld KiB after frame %d\n", baseline,
               after, frames);
        CHECK(baseline > 0 && after - baseline <= max_growth);
    }
    printf("frames %d, failures %d\n", frames, failures);
    return failures == 0 ? 0 : 1;
}
