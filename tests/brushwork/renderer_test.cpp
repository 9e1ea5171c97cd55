// The renderer, its textures and render targets, on both back ends.
#include "harness.h"
#include "portable.h"

#include <cstring>
#include <functional>

#include "capture.h"
#include "which_sdl.h"

namespace {

// Runs each test of this fixture once per entry of backends(), on a live window and renderer, and
// judges the library by what SDL reports back, by pixels read through Image and by the calls
// recorded in the shared spy. An Image shows whichever target is selected when it is built, so the
// order of selecting, clearing and reading matters. Failures are judged by captured standard
// output, set against SDL's own error text. The last test stands outside the fixture and starts
// and quits SDL itself.
class Renderer : public OnBackend {};
INSTANTIATE_TEST_SUITE_P(, Renderer, testing::ValuesIn(backends()), backendName);

// Reads the colour the renderer has stored, not a pixel, so blending cannot have altered it.
Rgba drawColour(SDL_Renderer *renderer)
{
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    return {r, g, b, a};
}

TEST_P(Renderer, AsksForTheFirstAcceleratedDriverAndBlends)
{
    EXPECT_EQ(spy.rendererIndex, -1);
    EXPECT_EQ(spy.rendererFlags, Uint32{SDL_RENDERER_ACCELERATED});
    SDL_BlendMode mode;
    ASSERT_EQ(SDL_GetRenderDrawBlendMode(renderer, &mode), 0);
    // SDL starts a renderer with blending off, so this mode shows that createRenderer() set it.
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr) << "a new renderer draws to its window";
}

TEST_P(Renderer, TargetTextureHasTheWindowsSizeFormatAccessAndBlendMode)
{
    SDL_Texture *texture = createTargetTexture(window, renderer);
    ASSERT_NE(texture, nullptr);
    Uint32 format;
    int access, w, h;
    ASSERT_EQ(SDL_QueryTexture(texture, &format, &access, &w, &h), 0);
    EXPECT_EQ(spy.textureFormat, 0x16762004u);
    EXPECT_EQ(format, 0x16762004u);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_TARGET);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    SDL_BlendMode mode;
    ASSERT_EQ(SDL_GetTextureBlendMode(texture, &mode), 0);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST_P(Renderer, TargetTextureIsNeverSelectedByItsCreation)
{
    SDL_Texture *first = createTargetTexture(window, renderer);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
    ASSERT_EQ(setRenderTarget(renderer, first), 0);
    // The second texture is made while the first is selected, the first while the window was:
    // creation must neither select the new texture nor fall back to the window.
    SDL_Texture *second = createTargetTexture(window, renderer);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), first);
}

TEST_P(Renderer, TargetTextureTakesTheWindowSizeOfItsMomentAndKeepsIt)
{
    SDL_Texture *before = createTargetTexture(window, renderer);
    SDL_SetWindowSize(window, 80, 30);
    SDL_Texture *after = createTargetTexture(window, renderer);
    int w, h;
    SDL_QueryTexture(before, nullptr, nullptr, &w, &h);
    // Width and height are packed into one number, so one comparison checks both: 80 by 30 becomes
    // 80030.
    EXPECT_EQ(w * 1000 + h, kWidth * 1000 + kHeight);
    SDL_QueryTexture(after, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w * 1000 + h, 80 * 1000 + 30);
}

TEST_P(Renderer, ClearingAndDrawingFollowTheSelectedTarget)
{
    SDL_Texture *texture = createTargetTexture(window, renderer);
    ASSERT_EQ(setRenderTarget(renderer, texture), 0);
    // The low alpha matters: a clear ignores the blend mode, so 200 must come back as 200. Blended
    // over zero at alpha 40 it would be about 31.
    SDL_SetRenderDrawColor(renderer, 10, 200, 30, 40);
    ASSERT_EQ(renderClear(renderer), 0);
    // The target keeps the colour whole, alpha included.
    Image inTexture(renderer);
    EXPECT_EQ(inTexture.width(), kWidth);
    EXPECT_EQ(inTexture.at(0, 0), (Rgba{10, 200, 30, 40}));
    EXPECT_EQ(inTexture.at(kWidth - 1, kHeight - 1), (Rgba{10, 200, 30, 40}));

    ASSERT_EQ(resetRenderTarget(renderer), 0);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
    SDL_SetRenderDrawColor(renderer, 90, 80, 70, 255);
    ASSERT_EQ(renderClear(renderer), 0);
    Image onWindow(renderer);
    EXPECT_EQ(onWindow.at(5, 5), (Rgba{90, 80, 70, 255}));

    // Back into the texture: it kept what it held.
    ASSERT_EQ(setRenderTarget(renderer, texture), 0);
    EXPECT_EQ(Image(renderer).at(3, 3), (Rgba{10, 200, 30, 40}));
    // A null texture sends drawing to the window, as reset does.
    ASSERT_EQ(setRenderTarget(renderer, nullptr), 0);
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
    // Resetting while on the window changes nothing.
    EXPECT_EQ(resetRenderTarget(renderer), 0);
    EXPECT_EQ(Image(renderer).at(5, 5), (Rgba{90, 80, 70, 255}));
}

TEST_P(Renderer, StaticTextureIsRefusedAsTargetWithoutAPrint)
{
    SDL_Texture *target = createTargetTexture(window, renderer);
    // A texture is selected first so that the refusal can be seen to leave it selected; with the
    // window selected, a fall back to the window would go unnoticed.
    ASSERT_EQ(setRenderTarget(renderer, target), 0);
    SDL_Texture *fixed = quarters(8, 8);
    ASSERT_NE(fixed, nullptr);
    StdoutCapture out;
    EXPECT_LT(setRenderTarget(renderer, fixed), 0);
    EXPECT_EQ(out.finish(), "");
    EXPECT_EQ(SDL_GetRenderTarget(renderer), target);
}

TEST_P(Renderer, TextureFromSurfaceLeavesTheSurfaceAloneAndCopiesItsPixels)
{
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 1, 2, 3, 255));
    SDL_Rect half{2, 0, 2, 2};
    SDL_FillRect(surface, &half, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
    // A copy of both rows, taken before any texture is made. It counts by pitch, not by width, so
    // any padding at the end of a row is compared too.
    std::vector<Uint8> before(static_cast<Uint8 *>(surface->pixels),
                              static_cast<Uint8 *>(surface->pixels) + surface->pitch * 2);
    // Drops what was counted before this point, so that only the two creations below can raise it.
    spy.textureBlendCalls = 0;

    SDL_Texture *first = createTextureFromSur(renderer, surface);
    SDL_Texture *second = createTextureFromSur(renderer, surface);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(spy.textureBlendCalls, 0) << "SDL2's own blend mode is kept";
    EXPECT_EQ(surface->refcount, 1) << "the surface is neither kept nor released";
    EXPECT_EQ(std::memcmp(before.data(), surface->pixels, before.size()), 0);
    int access;
    SDL_QueryTexture(first, nullptr, &access, nullptr, nullptr);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STATIC);

    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    renderClear(renderer);
    // The destination has the surface's own size, so nothing is scaled and each pixel keeps its
    // coordinates: (0, 1) lies in the left half, (3, 0) in the half filled second.
    SDL_Rect dest{0, 0, 4, 2};
    ASSERT_EQ(SDL_RenderCopy(renderer, second, nullptr, &dest), 0);
    Image image(renderer);
    EXPECT_EQ(image.at(0, 1), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(image.at(3, 0), (Rgba{200, 100, 50, 255}));
    SDL_FreeSurface(surface);
}

TEST_P(Renderer, ClearUsesTheColourTheLastDrawingCallLeft)
{
    // The rectangle covers one pixel, yet its red stays behind as the draw colour. The clear takes
    // no colour of its own, so it turns (40, 30) red as well.
    renderFillRect(renderer, 0, 0, 1, 1, 255, 0, 0, 255);
    ASSERT_EQ(renderClear(renderer), 0);
    EXPECT_EQ(Image(renderer).at(40, 30), (Rgba{255, 0, 0, 255}));
    setRenderDrawColor(renderer, 0, 0, 0, 255);
    ASSERT_EQ(renderClear(renderer), 0);
    EXPECT_EQ(Image(renderer).at(40, 30), (Rgba{0, 0, 0, 255}));
    renderDrawPoint(renderer, 0, 0, 1, 2, 3, 4);
    EXPECT_EQ(drawColour(renderer), (Rgba{1, 2, 3, 4}));
}

// SDL's error text after a call, read afresh.
std::string sdlSays(const std::function<void()> &call)
{
    // Without this, a call that set no error would return the text of an earlier one. The result
    // is a std::string because SDL reuses its error buffer.
    SDL_ClearError();
    call();
    return SDL_GetError();
}

// Every creation failure: a null handle, SDL's text printed once without a
// newline, and no blend mode set on what does not exist. The texts are
// SDL's own and differ between versions, so each is what SDL itself says
// for the same call.
TEST_P(Renderer, CreationFailuresPrintSdlsErrorAndReturnNull)
{
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    int w, h;
    const struct {
        const char *what;
        std::function<void *()> make;
        std::function<void()> sdl; // the SDL call that refuses the same
        // True where the library gets as far as SDL_CreateTexture. Without a window it has no size
        // to pass and must stop before that call.
        bool attemptsTexture;
    } cases[] = {
        {"renderer without window", [] { return static_cast<void *>(createRenderer(nullptr)); },
         [] { SDL_CreateRenderer(nullptr, -1, SDL_RENDERER_ACCELERATED); }, false},
        {"target texture without renderer",
         [&] { return static_cast<void *>(createTargetTexture(window, nullptr)); },
         [] {
             // The null renderer is refused whatever the size, so these arguments do not affect
             // the text.
             SDL_CreateTexture(nullptr, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                               kHeight);
         },
         true},
        {"target texture without window: no size, no texture",
         [&] { return static_cast<void *>(createTargetTexture(nullptr, renderer)); },
         [&] { SDL_GetWindowSize(nullptr, &w, &h); }, false},
        {"texture from a null surface",
         [&] { return static_cast<void *>(createTextureFromSur(renderer, nullptr)); },
         [&] { SDL_CreateTextureFromSurface(renderer, nullptr); }, false},
        {"texture from a surface without renderer",
         [&] { return static_cast<void *>(createTextureFromSur(nullptr, surface)); },
         [&] { SDL_CreateTextureFromSurface(nullptr, surface); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = sdlSays(c.sdl);
        // An empty text would let the comparisons below pass although nothing was printed.
        EXPECT_NE(text, "");
        // The reset comes after SDL's own refusal, so that neither its calls nor its error text
        // can be taken for the library's.
        spy = Spy{};
        SDL_ClearError();
        StdoutCapture out;
        EXPECT_EQ(c.make(), nullptr);
        EXPECT_EQ(out.finish(), text);
        // Printing must leave the error in place, so a host can still read it after the null
        // handle.
        EXPECT_EQ(std::string(SDL_GetError()), text);
        EXPECT_EQ(spy.createTextureCalls, c.attemptsTexture ? 1 : 0);
        EXPECT_EQ(spy.drawBlendCalls + spy.textureBlendCalls, 0);
    }
    SDL_FreeSurface(surface);
}

TEST_P(Renderer, TwoFailuresInARowRunTogetherOnOneLine)
{
    int w, h;
    // Both texts are fetched before the capture starts and in the order of the library calls
    // below, since the output is compared as first followed directly by second.
    const std::string first = sdlSays([&] { SDL_CreateTextureFromSurface(renderer, nullptr); });
    const std::string second = sdlSays([&] { SDL_GetWindowSize(nullptr, &w, &h); });
    StdoutCapture out;
    createTextureFromSur(renderer, nullptr);
    createTargetTexture(nullptr, renderer);
    EXPECT_EQ(out.finish(), first + second);
}

TEST_P(Renderer, RefusedBlendModeIsNotReported)
{
    // The window can hold only one renderer, so the fixture's own must go before another is made
    // with the failures switched on.
    freeRender(renderer);
    spy = Spy{};
    spy.failDrawBlend = true;
    spy.failTextureBlend = true;
    StdoutCapture out;
    renderer = createRenderer(window);
    SDL_Texture *texture = createTargetTexture(window, renderer);
    EXPECT_EQ(out.finish(), "");
    EXPECT_NE(renderer, nullptr);
    EXPECT_NE(texture, nullptr);
    // One attempt each: a refused blend mode is neither retried nor a reason to give up the
    // handle.
    EXPECT_EQ(spy.drawBlendCalls, 1);
    EXPECT_EQ(spy.textureBlendCalls, 1);
}

TEST_P(Renderer, FreeRenderReleasesTheWindowForANewRenderer)
{
    // The texture is left to the renderer, which takes its textures with it when destroyed.
    createTargetTexture(window, renderer);
    freeRender(renderer);
    renderer = nullptr;
    // SDL2 allows one renderer a window: a second one exists only if the
    // first is really gone.
    renderer = createRenderer(window);
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
}

// With no accelerated driver (the dummy video driver, no hint), SDL2 gives
// no renderer and says why. sdl2-compat passes SDL2's flags to SDL3, which
// ignores SDL_RENDERER_ACCELERATED, and gives its software renderer instead:
// a difference of SDL's, tested as such.
TEST(RendererWithoutAcceleration, IsNullOnSdl2AndSoftwareOverSdl3)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // An inherited value could name a driver and so change which one SDL picks. Both variables are
    // settled before SDL_Init, which chooses the video driver.
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_Window *window = SDL_CreateWindow("plain", 0, 0, 32, 32, SDL_WINDOW_SHOWN);
    spy = Spy{};
    StdoutCapture out;
    SDL_Renderer *renderer = createRenderer(window);
    // The capture ends before the branch, so the assertions on either side run with standard
    // output restored.
    const std::string printed = out.finish();
    if (sdl3Underneath()) {
        ASSERT_NE(renderer, nullptr);
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
        EXPECT_STREQ(info.name, "software");
        EXPECT_EQ(printed, "");
        EXPECT_EQ(spy.drawBlendCalls, 1);
        freeRender(renderer);
    } else {
        EXPECT_EQ(renderer, nullptr);
        EXPECT_EQ(printed, "Couldn't find matching render driver");
        EXPECT_EQ(spy.drawBlendCalls, 0);
        // Asks the window itself, since a null return alone would not show that no renderer was
        // left attached to it.
        EXPECT_EQ(SDL_GetRenderer(window), nullptr) << "no software renderer in its place";
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace
