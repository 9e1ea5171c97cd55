/*
 * A small host of all four libraries: one frame loop that drains events,
 * builds each frame in a target texture with translucent primitives and
 * texture copies, and puts it back over the window, turned and mirrored
 * on a key.
 *
 *   arrows   move the square          click   drop a marker at the cursor
 *   t        turn the frame 180°      m       mirror it left to right
 *   Escape or closing the window quits.
 *
 * Headless (SDL_VIDEODRIVER=dummy or offscreen, or no window system that
 * answers), it runs for a fixed number of frames with scripted input, on
 * the offscreen driver unless told otherwise, saves the last frame as a PNG
 * file (the path given, or last-frame.png here) and prints its path. With
 * FLATSDL_DEMO_TICKS set, the animation reads that clock instead of
 * getTicks(), so every run and every port draws the same last frame.
 *
 * Run it from this folder: the libraries are found at ../../lib/.
 */
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"
#include "png.h"

enum { WIDTH = 640, HEIGHT = 400, MARKERS = 16, HEADLESS_FRAMES = 90, FRAME_MS = 16 };

struct scene {
    int x, y;                /* the square the arrows move */
    int markers[MARKERS][2]; /* dropped by clicks */
    int marker_count;
    bool turned, mirrored, quit;
};

/* A 64x64 sprite drawn into a surface in software: a ring on a gradient. */
static SDL_Surface *make_sprite(void)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    if (s == NULL) {
        return NULL;
    }
    for (int y = 0; y < 64; y++) {
        Uint32 *row = (Uint32 *)((Uint8 *)s->pixels + y * s->pitch);
        for (int x = 0; x < 64; x++) {
            const int dx = x - 32, dy = y - 32, d = dx * dx + dy * dy;
            const bool ring = d > 18 * 18 && d < 28 * 28;
            const Uint8 alpha = d < 30 * 30 ? 255 : 0;
            row[x] = ring ? SDL_MapRGBA(s->format, 255, 220, 60, alpha)
                          : SDL_MapRGBA(s->format, (Uint8)(x * 4), 80, (Uint8)(y * 4), alpha);
        }
    }
    return s;
}

/* Polls one frame may make before the queue is taken to be stuck: far more
 * events than any input brings in a frame, so only an eveType that never
 * answers -1 reaches it, and the demo then stops with a message instead of
 * freezing. */
#define POLLS_PER_FRAME 100000

/* Takes the frame's events; false when eveType answered no empty queue. */
static bool handle_events(EveRecord *eve, struct scene *sc)
{
    for (int polls = 1, type; (type = eveType(eve)) != -1; polls++) {
        if (polls == POLLS_PER_FRAME) {
            printf("demo: eveType answered no empty queue in %d polls\n", POLLS_PER_FRAME);
            return false;
        }
        if (type == SDL_QUIT) {
            sc->quit = true;
        } else if (type == SDL_KEYDOWN) {
            switch (keyEveCode(eve)) {
            case SDLK_ESCAPE: sc->quit = true; break;
            case SDLK_LEFT: sc->x -= 8; break;
            case SDLK_RIGHT: sc->x += 8; break;
            case SDLK_UP: sc->y -= 8; break;
            case SDLK_DOWN: sc->y += 8; break;
            case SDLK_t: sc->turned = !sc->turned; break;
            case SDLK_m: sc->mirrored = !sc->mirrored; break;
            default: break;
            }
        } else if (type == SDL_MOUSEBUTTONDOWN) {
            const EveRecord *m = mouseEveCode(eve);
            if (m->button == SDL_BUTTON_LEFT && sc->marker_count < MARKERS) {
                sc->markers[sc->marker_count][0] = m->x;
                sc->markers[sc->marker_count][1] = m->y;
                sc->marker_count++;
            }
        }
    }
    return true;
}

static void draw_frame(SDL_Renderer *r, SDL_Texture *sprite, const struct scene *sc, Uint32 ticks)
{
    setRenderDrawColor(r, 16, 18, 32, 255);
    renderClear(r);
    for (int x = 0; x < WIDTH; x += 40) {
        renderDrawLine(r, x, 0, x, HEIGHT - 1, 60, 70, 110, 255);
    }
    for (int y = 0; y < HEIGHT; y += 40) {
        renderDrawLine(r, 0, y, WIDTH - 1, y, 60, 70, 110, 255);
    }
    for (int i = 0; i < 200; i++) { /* a fixed starfield */
        renderDrawPoint(r, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255);
    }
    /* Three overlapping translucent panels show the blending. */
    renderFillRect(r, 60, 60, 220, 150, 230, 40, 60, 160);
    renderFillRect(r, 160, 110, 220, 150, 40, 200, 90, 160);
    renderFillRect(r, 110, 170, 220, 150, 50, 90, 240, 160);
    renderDrawRect(r, 56, 56, 330, 268, 255, 255, 255, 200);
    renderDrawLine(r, 56, 56, 385, 323, 255, 255, 255, 120);

    renderFillRect(r, sc->x, sc->y, 40, 40, 255, 200, 0, 220); /* the square */
    renderDrawRect(r, sc->x - 3, sc->y - 3, 46, 46, 255, 255, 255, 255);
    for (int i = 0; i < sc->marker_count; i++) {
        const int mx = sc->markers[i][0], my = sc->markers[i][1];
        renderDrawLine(r, mx - 8, my, mx + 8, my, 255, 90, 90, 255);
        renderDrawLine(r, mx, my - 8, mx, my + 8, 255, 90, 90, 255);
        renderDrawRect(r, mx - 5, my - 5, 11, 11, 255, 90, 90, 255);
    }
    renderCopy(r, sprite, 440, 40, 64, 64); /* as it is */
    renderCopy(r, sprite, 520, 40, 96, 48); /* stretched */
    /* spinning */
    renderCopyEx(r, sprite, 470, 180, 96, 96, (double)(ticks % 3600) / 10.0, 48, 48, 0);
    renderCopyEx(r, sprite, 450, 300, 64, 64, 0.0, 32, 32, SDL_FLIP_VERTICAL);
}

/* Scripted input for a run without a display: keys, then two clicks at
 * known places (the cursor is moved there first, as a real click would). */
static void script(SDL_Window *window, int frame)
{
    SDL_Event e;
    SDL_zero(e);
    if (frame >= 10 && frame < 30) {
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = frame < 22 ? SDLK_RIGHT : SDLK_DOWN;
        SDL_PushEvent(&e);
    } else if (frame == 40 || frame == 50) {
        SDL_WarpMouseInWindow(window, frame == 40 ? 420 : 90, frame == 40 ? 340 : 350);
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&e);
    } else if (frame == 60) {
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_m;
        SDL_PushEvent(&e);
    }
}

/* Starts SDL2's video and tells whether the demo runs headless: on the
 * dummy or offscreen driver, asked for or fallen back to. The window system
 * is asked, not guessed from DISPLAY: with nothing that answers, SDL2 falls
 * back to its offscreen driver by itself, and SDL3 (under sdl2-compat)
 * starts no driver at all, so offscreen is asked for then. */
static bool start_video(void)
{
    if (!sdl_init()) {
        printf(": no window system answers, so the demo runs headless\n");
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        sdl_init();
    }
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver != NULL && (strcmp(driver, "dummy") == 0 || strcmp(driver, "offscreen") == 0);
}

/* The animation's clock: FLATSDL_DEMO_TICKS when set, else SDL2's. */
static Uint32 animation_ticks(Uint32 ticks)
{
    const char *fixed = getenv("FLATSDL_DEMO_TICKS");
    return fixed != NULL ? (Uint32)strtoul(fixed, NULL, 10) : ticks;
}

/* PATH made absolute, for the message that names the saved frame. */
static const char *full_path(const char *path, char *buffer, size_t size)
{
#ifdef _WIN32
    return _fullpath(buffer, path, size) != NULL ? buffer : path;
#else
    char *full = realpath(path, NULL);
    if (full == NULL || strlen(full) >= size) {
        free(full);
        return path;
    }
    strcpy(buffer, full);
    free(full);
    return buffer;
#endif
}

static int save_frame(SDL_Renderer *r, const char *path)
{
    static Uint8 pixels[WIDTH * HEIGHT * 4];
    if (SDL_RenderReadPixels(r, NULL, SDL_PIXELFORMAT_ABGR8888, pixels, WIDTH * 4) != 0) {
        return -1;
    }
    return png_write_rgba(path, pixels, WIDTH, HEIGHT, WIDTH * 4);
}

int main(int argc, char **argv)
{
    const bool headless = start_video();
    const char *png_path = argc > 1 ? argv[1] : "last-frame.png";
    SDL_Window *window =
        createWin("demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
    if (window == NULL) {
        return 1; /* createWin has printed SDL2's reason */
    }
    SDL_Renderer *renderer = createRenderer(window);
    if (renderer == NULL && headless) {
        /* An SDL2 whose offscreen driver has no GL (2.0.14): SDL2's software
         * renderer draws the same frame. createRenderer printed the reason. */
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer = createRenderer(window);
    }
    SDL_Surface *surface = make_sprite();
    SDL_Texture *frame = renderer ? createTargetTexture(window, renderer) : NULL;
    SDL_Texture *sprite = renderer && surface ? createTextureFromSur(renderer, surface) : NULL;
    SDL_FreeSurface(surface); /* the texture has its own copy */
    EveRecord *eve = newEve();
    if (frame == NULL || sprite == NULL || eve == NULL) {
        printf("\n");
        freeEve(eve);
        if (renderer) {
            freeRender(renderer);
        }
        closeWin(window);
        return 1;
    }

    struct scene sc = {.x = 300, .y = 60};
    int status = 0;
    for (int n = 0; !sc.quit; n++) {
        const Uint32 start = getTicks();
        if (headless) {
            script(window, n);
        }
        if (!handle_events(eve, &sc)) {
            status = 1;
            break;
        }

        setRenderTarget(renderer, frame);
        draw_frame(renderer, sprite, &sc, animation_ticks(start));
        resetRenderTarget(renderer);
        setRenderDrawColor(renderer, 0, 0, 0, 255);
        renderClear(renderer);
        renderCopyExWin(window, renderer, frame, sc.turned ? 180.0 : 0.0, WIDTH / 2, HEIGHT / 2,
                        sc.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);

        if (headless && n + 1 == HEADLESS_FRAMES) {
            status = save_frame(renderer, png_path) == 0 ? 0 : 1;
            if (status == 0) {
                char full[4096];
                printf("last frame: %s\n", full_path(png_path, full, sizeof full));
            } else {
                printf("could not save %s\n", png_path);
            }
            sc.quit = true;
        }
        renderPresent(renderer);

        const Uint32 spent = getTicks() - start;
        if (spent < FRAME_MS) {
            delayWin(FRAME_MS - spent);
        }
    }

    freeEve(eve);
    freeRender(renderer);
    closeWin(window);
    return status;
}
