// Each failure reached for real, in a process of its own, and the host going
// on with the handles it still has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "brushwork.h"
#include "fresh.h"
#include "glasspane.h"
#include "interpose.h"
#include "portable.h"
#include "refusal.h"

// SDL2 as the libraries see it here: what refusal.h names is refused,
// everything else goes to SDL2.
static bool titled(const char *title, const char *refused)
{
    // The null test comes first because strcmp() must not be given a null pointer; a window
    // without a title is therefore never refused.
    return title != nullptr && std::strcmp(title, refused) == 0;
}

// Takes the place of SDL2's function: the one refused title gets an error text and null, just as a
// real failure would, and every other call reaches SDL2 with its arguments unchanged.
extern "C" SDL_Window *SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags)
{
    if (titled(title, FLATSDL_REFUSED_TITLE)) {
        SDL_SetError("%s", FLATSDL_REFUSED_TEXT);
        return nullptr;
    }
    // The type given to real<>() must match SDL2's declaration exactly, as the name in the string
    // tells the compiler nothing about the arguments.
    return real<SDL_Window *(*)(const char *, int, int, int, int, Uint32)>("SDL_CreateWindow")(
        title, x, y, w, h, flags);
}
INTERPOSE(SDL_CreateWindow);

extern "C" SDL_Renderer *SDL_CreateRenderer(SDL_Window *window, int index, Uint32 flags)
{
    // The title marks the window whose renderer is refused. A null window is passed on, so SDL2's
    // own refusal and error text apply to it.
    if (window != nullptr && titled(SDL_GetWindowTitle(window), FLATSDL_NO_RENDERER_TITLE)) {
        SDL_SetError("%s", FLATSDL_REFUSED_TEXT);
        return nullptr;
    }
    return real<SDL_Renderer *(*)(SDL_Window *, int, Uint32)>("SDL_CreateRenderer")(window, index,
                                                                                    flags);
}
INTERPOSE(SDL_CreateRenderer);

namespace {

// If the read fails the result stays 0, which no expected trace contains: the pixels there are all
// opaque and begin with ff.
Uint32 pixelAt(SDL_Renderer *renderer, int x, int y)
{
    Uint32 p = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &p, 4);
    return p;
}

// The test names a video driver that does not exist, so the first sdl_init() gives 0. It is not
// called again here; flag 1 in the trace shows that SDL was started by the later calls.
SCENARIO(start_up_fails_then_succeeds)
{
    trace("sdl_init %d", sdl_init());
    setenv("SDL_VIDEODRIVER", "dummy", 1); // the host mends its environment
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SDL_Window *window = createWin("retry", 0, 0, 32, 32, 0);
    SDL_Renderer *renderer = createRenderer(window);
    // Colour 1, 2, 3, 255 reads back as ff030201, with alpha in the highest byte and red in the
    // lowest.
    renderFillRect(renderer, 0, 0, 32, 32, 1, 2, 3, 255);
    trace("flag %d window %d pixel %08x", sdl_initialized, window != nullptr,
          pixelAt(renderer, 5, 5));
}

SCENARIO(window_refused_then_made)
{
    SDL_Window *refused = createWin(FLATSDL_REFUSED_TITLE, 0, 0, 32, 32, 0);
    SDL_Window *window = createWin("ok", 0, 0, 32, 32, 0);
    SDL_Renderer *renderer = createRenderer(window);
    renderFillRect(renderer, 0, 0, 32, 32, 9, 8, 7, 255);
    trace("refused %d window %d pixel %08x", refused != nullptr, window != nullptr,
          pixelAt(renderer, 1, 1));
}

// This title is refused only by SDL_CreateRenderer() above, so the window itself is made. SDL's
// window surface is meant for windows without a renderer, which is the case here.
SCENARIO(no_renderer)
{
    SDL_Window *window = createWin(FLATSDL_NO_RENDERER_TITLE, 0, 0, 32, 32, 0);
    SDL_Renderer *renderer = createRenderer(window);
    // The host falls back to the window's surface.
    SDL_Surface *surface = getWinSur(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
    trace("renderer %d surface %d update %d", renderer != nullptr, surface != nullptr,
          updateWinSur(window));
}

SCENARIO(texture_refused_and_static_target)
{
    SDL_Window *window = createWin("textures", 0, 0, 32, 32, 0);
    SDL_Renderer *renderer = createRenderer(window);
    // The null window makes this call fail with SDL's own "Invalid window", the only output the
    // test expects.
    SDL_Texture *none = createTargetTexture(nullptr, renderer);
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture *fixed = createTextureFromSur(renderer, surface);
    // Traced by its sign alone, as "refused" or "taken", so the trace does not depend on which
    // negative number SDL gives.
    const int status = setRenderTarget(renderer, fixed);
    // 200, 100, 50 are c8, 64 and 32 in hexadecimal, hence ff3264c8 in the trace.
    renderFillRect(renderer, 0, 0, 32, 32, 200, 100, 50, 255); // still onto the window
    trace("texture %d static target %s pixel %08x", none != nullptr,
          status < 0 ? "refused" : "taken", pixelAt(renderer, 3, 3));
}

TEST(Failures, EachIsReportedByValueAndTheHostGoesOn)
{
    // runFresh() applies these after its own default, so "dummy" replaces the video driver it
    // would choose.
    const EnvList software{{"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}};
    const struct {
        const char *scenario;
        EnvList env;
        const char *out, *trace;
    } cases[] = {
        {"start_up_fails_then_succeeds",
         {{"SDL_VIDEODRIVER", "nosuchdriver"}},
         "nosuchdriver not available",
         "sdl_init 0\nflag 1 window 1 pixel ff030201\n"},
        {"window_refused_then_made", software, FLATSDL_REFUSED_TEXT STDOUT_NEWLINE,
         "refused 0 window 1 pixel ff070809\n"},
        {"no_renderer", software, FLATSDL_REFUSED_TEXT, "renderer 0 surface 1 update 0\n"},
        {"texture_refused_and_static_target", software, "Invalid window",
         "texture 0 static target refused pixel ff3264c8\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scenario);
        const Outcome run = runFresh(c.scenario, c.env);
        // A child that could not be started, or was given an unknown scenario, ends with a code
        // other than 0 and fails here.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.trace, c.trace);
    }
}

} // namespace
