/*
 * These definitions stand in for SDL2's own functions: each notes in the global spy what it was
 * given, or answers with a failure a test asked for, and otherwise calls the real SDL2 function,
 * looked up by name. OnBackend starts SDL2 for one back end, clears the spy and lets
 * createRenderer() make the renderer, so a test begins with that call's arguments still recorded.
 * Image then copies the drawn pixels out, so tests can check both what SDL2 was asked and what it
 * drew.
 */
#include "harness.h"
#include "interpose.h"
#include "portable.h"
#include "which_sdl.h"

#include <cstdlib>
#include <ostream>

Spy spy;

extern "C" SDL_Renderer *SDL_CreateRenderer(SDL_Window *window, int index, Uint32 flags)
{
    spy.rendererIndex = index;
    spy.rendererFlags = flags;
    // The real function has to come from real<>() by name: a plain call to SDL_CreateRenderer here
    // would reach this same definition again and never end.
    return real<SDL_Renderer *(*)(SDL_Window *, int, Uint32)>("SDL_CreateRenderer")(window, index,
                                                                                    flags);
}
INTERPOSE(SDL_CreateRenderer);

extern "C" int SDL_SetRenderDrawBlendMode(SDL_Renderer *renderer, SDL_BlendMode mode)
{
    // Counted before the refusal, so a test that makes the call fail can still see that it was
    // tried.
    ++spy.drawBlendCalls;
    if (spy.failDrawBlend) {
        return SDL_SetError("blend mode refused by the test");
    }
    return real<int (*)(SDL_Renderer *, SDL_BlendMode)>("SDL_SetRenderDrawBlendMode")(renderer,
                                                                                      mode);
}
INTERPOSE(SDL_SetRenderDrawBlendMode);

extern "C" SDL_Texture *SDL_CreateTexture(SDL_Renderer *renderer, Uint32 format, int access, int w,
                                          int h)
{
    ++spy.createTextureCalls;
    // These fields hold the latest call's values only; the counter above tells whether there was
    // more than one.
    spy.textureFormat = format;
    spy.textureAccess = access;
    spy.textureWidth = w;
    spy.textureHeight = h;
    return real<SDL_Texture *(*)(SDL_Renderer *, Uint32, int, int, int)>("SDL_CreateTexture")(
        renderer, format, access, w, h);
}
INTERPOSE(SDL_CreateTexture);

extern "C" int SDL_SetTextureBlendMode(SDL_Texture *texture, SDL_BlendMode mode)
{
    ++spy.textureBlendCalls;
    if (spy.failTextureBlend) {
        return SDL_SetError("blend mode refused by the test");
    }
    return real<int (*)(SDL_Texture *, SDL_BlendMode)>("SDL_SetTextureBlendMode")(texture, mode);
}
INTERPOSE(SDL_SetTextureBlendMode);

extern "C" int SDL_SetRenderDrawColor(SDL_Renderer *renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    if (spy.failColour) {
        return SDL_SetError("colour refused by the test");
    }
    // Reached only when the colour isn't refused, so after a refusal the spy keeps the colour
    // before it. A test's own direct calls are recorded here too.
    spy.colour = {r, g, b, a};
    return real<int (*)(SDL_Renderer *, Uint8, Uint8, Uint8, Uint8)>("SDL_SetRenderDrawColor")(
        renderer, r, g, b, a);
}
INTERPOSE(SDL_SetRenderDrawColor);

// The four drawing calls answer spy.drawStatus when it is set, so a test can
// tell their status from the colour call's.
extern "C" int SDL_RenderFillRect(SDL_Renderer *renderer, const SDL_Rect *rect)
{
    // Any value but 0 is returned as it stands, without an SDL error being set, so a test can pick
    // a number that no other call answers.
    return spy.drawStatus != 0 ? spy.drawStatus
                               : real<int (*)(SDL_Renderer *, const SDL_Rect *)>(
                                     "SDL_RenderFillRect")(renderer, rect);
}
INTERPOSE(SDL_RenderFillRect);

extern "C" int SDL_RenderDrawRect(SDL_Renderer *renderer, const SDL_Rect *rect)
{
    return spy.drawStatus != 0 ? spy.drawStatus
                               : real<int (*)(SDL_Renderer *, const SDL_Rect *)>(
                                     "SDL_RenderDrawRect")(renderer, rect);
}
INTERPOSE(SDL_RenderDrawRect);

extern "C" int SDL_RenderDrawLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2)
{
    return spy.drawStatus != 0 ? spy.drawStatus
                               : real<int (*)(SDL_Renderer *, int, int, int, int)>(
                                     "SDL_RenderDrawLine")(renderer, x1, y1, x2, y2);
}
INTERPOSE(SDL_RenderDrawLine);

extern "C" int SDL_RenderDrawPoint(SDL_Renderer *renderer, int x, int y)
{
    return spy.drawStatus != 0
               ? spy.drawStatus
               : real<int (*)(SDL_Renderer *, int, int)>("SDL_RenderDrawPoint")(renderer, x, y);
}
INTERPOSE(SDL_RenderDrawPoint);

extern "C" void SDL_RenderPresent(SDL_Renderer *renderer)
{
    ++spy.presentCalls;
    spy.presented = renderer;
    real<void (*)(SDL_Renderer *)>("SDL_RenderPresent")(renderer);
}
INTERPOSE(SDL_RenderPresent);

extern "C" int SDL_RenderCopyEx(SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Rect *src,
                                const SDL_Rect *dst, double angle, const SDL_Point *centre,
                                SDL_RendererFlip flip)
{
    // Only ever raised here; a test that wants to show that no copy reached SDL2 lowers it first.
    spy.copyExCalled = true;
    spy.copyExSourceNull = src == nullptr;
    // The rectangle and centre are copied by value, as the caller's may be gone when the test
    // looks. A null pointer is recorded as a marker: -1 in all four fields here, -12345 in both
    // for the centre.
    spy.copyExDest = dst != nullptr ? *dst : SDL_Rect{-1, -1, -1, -1};
    spy.copyExCentre = centre != nullptr ? *centre : SDL_Point{-12345, -12345};
    spy.copyExAngle = angle;
    spy.copyExFlip = static_cast<int>(flip);
    return real<int (*)(SDL_Renderer *, SDL_Texture *, const SDL_Rect *, const SDL_Rect *, double,
                        const SDL_Point *, SDL_RendererFlip)>("SDL_RenderCopyEx")(
        renderer, texture, src, dst, angle, centre, flip);
}
INTERPOSE(SDL_RenderCopyEx);

std::ostream &operator<<(std::ostream &os, const Rgba &c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

bool near(const Rgba &got, const Rgba &want, int tolerance)
{
    // The components are signed ints, so a difference can go below zero without wrapping. The
    // bound is inclusive: with tolerance 2, 253 matches 255 and 252 doesn't.
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

Image::Image(SDL_Renderer *renderer)
{
    SDL_GetRendererOutputSize(renderer, &width_, &height_);
    pixels_.resize(static_cast<size_t>(width_ * height_));
    // The pitch of width_ * 4 packs the rows without gaps, which at() relies on. If reading fails,
    // the test is marked failed but goes on, and the pixels keep the zeros from resize().
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels_.data(),
                             width_ * 4) != 0) {
        ADD_FAILURE() << "read-back failed: " << SDL_GetError();
    }
}

Rgba Image::at(int x, int y) const
{
    // Row by row: in a 64 pixel wide image (3, 2) is element 2 * 64 + 3 = 131. x must stay below
    // the width, since (64, 0) would give element 64, the pixel (0, 1).
    const Uint32 p = pixels_.at(static_cast<size_t>(y * width_ + x));
    // ABGR8888 names the bytes from the highest down, so red is the lowest: 0xff0000ff gives {255,
    // 0, 0, 255}.
    return {int(p & 0xff), int((p >> 8) & 0xff), int((p >> 16) & 0xff), int(p >> 24)};
}

const std::vector<Backend> &backends()
{
    // Built on the first call, so it is ready even during another file's static initialisation.
    // software() goes by the last field: an entry naming any render driver counts as software.
    static const std::vector<Backend> list{
        {"OffscreenGL", "offscreen", nullptr},
        {"Software", "dummy", "software"},
    };
    return list;
}

std::string backendName(const testing::TestParamInfo<Backend> &info) { return info.param.name; }

void OnBackend::SetUp()
{
    // The sanitizer run sets FLATSDL_TESTS_SOFTWARE_ONLY: the libraries take
    // the same paths on either renderer, and Mesa's shader compiler under
    // full-stack leak tracking takes minutes a test.
    if (!software() && std::getenv("FLATSDL_TESTS_SOFTWARE_ONLY") != nullptr) {
        GTEST_SKIP() << "GL renderer left out of this run";
    }
    // SDL2 2.0.14's offscreen driver checks that EGL is loaded before it
    // marks it loaded, so it never makes a GL context (2.26 works).
    if (!software() && !sdlAtLeast(2, 0, 15)) {
        GTEST_SKIP() << "SDL2 2.0.14's offscreen driver has no GL";
    }
    // SDL2 reads the video driver's name during SDL_Init, so the environment is set first.
    setenv("SDL_VIDEODRIVER", GetParam().videoDriver, 1);
    if (GetParam().renderDriver != nullptr) {
        setenv("SDL_RENDER_DRIVER", GetParam().renderDriver, 1);
    } else {
        // Clears what an earlier software test in the same process may have left set.
        unsetenv("SDL_RENDER_DRIVER");
    }
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("brushwork", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    // Cleared just before createRenderer(), so that the spy holds that call and nothing from
    // earlier.
    spy = Spy{};
    renderer = createRenderer(window);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
}

void OnBackend::TearDown()
{
    // This runs after a skipped or failed SetUp() as well, when either pointer may still be null.
    // The renderer goes before the window it draws to.
    if (renderer != nullptr) {
        freeRender(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    spy = Spy{};
}

const Rgba kTopLeft{255, 0, 0, 255};
const Rgba kTopRight{0, 255, 0, 255};
const Rgba kBottomLeft{0, 0, 255, 255};
const Rgba kBottomRight{255, 255, 0, 255};

SDL_Texture *OnBackend::quarters(int width, int height)
{
    SDL_Surface *surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    // The right and bottom parts take the remainder, so an odd size leaves no gap: width 5 splits
    // into 2 and 3.
    const int hw = width / 2, hh = height / 2;
    const struct {
        SDL_Rect rect;
        Rgba colour;
    } parts[] = {
        {{0, 0, hw, hh}, kTopLeft},
        {{hw, 0, width - hw, hh}, kTopRight},
        {{0, hh, hw, height - hh}, kBottomLeft},
        {{hw, hh, width - hw, height - hh}, kBottomRight},
    };
    for (const auto &part : parts) {
        const Rgba &c = part.colour;
        SDL_FillRect(surface, &part.rect,
                     SDL_MapRGBA(surface->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), Uint8(c.a)));
    }
    SDL_Texture *texture = createTextureFromSur(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}
