// Shapes, lines and turns at the far ends of int and double: each draws, on
// the window and in a target texture, exactly the picture that an ordinary
// call with the same part inside the target draws, while every ordinary call
// keeps the picture SDL2 draws for the same arguments given directly.
#include "harness.h"

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace {

class Extremes : public OnBackend {
protected:
    struct Case {
        std::string what;
        std::function<int()> ours, same; // same: the call that sets the picture
        bool inks;                       // whether that picture shows the call at all
        int status = 0;                  // what ours answers
    };
    // Each case on the window and in a target texture: the same pixels, and
    // ours answers its status.
    void expectSamePictures(const std::vector<Case> &cases)
    {
        SDL_Texture *frame = createTargetTexture(window, renderer);
        ASSERT_NE(frame, nullptr);
        for (SDL_Texture *target : {static_cast<SDL_Texture *>(nullptr), frame}) {
            ASSERT_EQ(setRenderTarget(renderer, target), 0);
            for (const auto &c : cases) {
                SCOPED_TRACE(c.what + (target ? ", into a texture" : ", on the window"));
                int status = -1;
                const std::vector<Rgba> ours = picture(c.ours, &status);
                EXPECT_EQ(status, c.status) << SDL_GetError();
                const std::vector<Rgba> same = picture(c.same, nullptr);
                EXPECT_EQ(difference(ours, same), "");
                EXPECT_EQ(inked(same) > 0, c.inks);
            }
        }
    }

private:
    // The background, then the call.
    std::vector<Rgba> picture(const std::function<int()> &draw, int *status)
    {
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer);
        const int result = draw();
        if (status != nullptr) {
            *status = result;
        }
        Image image(renderer);
        std::vector<Rgba> pixels;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                pixels.push_back(image.at(x, y));
            }
        }
        return pixels;
    }
    static std::string difference(const std::vector<Rgba> &got, const std::vector<Rgba> &want)
    {
        for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
            if (!(got[i] == want[i])) {
                std::ostringstream out;
                out << "at (" << i % kWidth << ", " << i / kWidth << "): " << got[i]
                    << " instead of " << want[i];
                return out.str();
            }
        }
        return got.size() == want.size() ? "" : "sizes differ";
    }
    static int inked(const std::vector<Rgba> &pixels)
    {
        int count = 0;
        for (const auto &p : pixels) {
            count += p == kBackground ? 0 : 1;
        }
        return count;
    }
    static constexpr Rgba kBackground{0, 0, 200, 255};
};
INSTANTIATE_TEST_SUITE_P(, Extremes, testing::ValuesIn(backends()), backendName);

// {x, y, w, h} for rectangles and destinations, {x1, y1, x2, y2} for lines.
struct Four {
    int a, b, c, d;
};

// Shapes partly outside the target, lines crossing it, turns of up to 2^31
// quarter turns: the picture SDL2 draws for the same arguments given
// directly.
TEST_P(Extremes, OrdinaryCallsDrawWhatSdlDrawsForThem)
{
    SDL_Texture *texture = quarters(16, 8);
    auto white = [this] { SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255); };
    // Ours beside SDL2's own call for the same rectangle, in white.
    using Ours = int (*)(SDL_Renderer *, int, int, int, int, int, int, int, int);
    using Sdls = int (*)(SDL_Renderer *, const SDL_Rect *);
    auto rectangle = [&](const char *what, Ours ours, Sdls sdls, Four f) {
        return Case{what, [=] { return ours(renderer, f.a, f.b, f.c, f.d, 255, 255, 255, 255); },
                    [=] {
                        white();
                        const SDL_Rect r{f.a, f.b, f.c, f.d};
                        return sdls(renderer, &r);
                    },
                    true};
    };
    auto fill = [&](const char *what, Four f) {
        return rectangle(what, renderFillRect, SDL_RenderFillRect, f);
    };
    auto outline = [&](const char *what, Four f) {
        return rectangle(what, renderDrawRect, SDL_RenderDrawRect, f);
    };
    auto line = [&](const char *what, Four f) {
        return Case{
            what, [=] { return renderDrawLine(renderer, f.a, f.b, f.c, f.d, 255, 255, 255, 255); },
            [=] {
                white();
                return SDL_RenderDrawLine(renderer, f.a, f.b, f.c, f.d);
            },
            true};
    };
    auto turned = [&](const char *what, Four f, double angle, SDL_Point c, int flip) {
        return Case{what,
                    [=] {
                        return renderCopyEx(renderer, texture, f.a, f.b, f.c, f.d, angle, c.x, c.y,
                                            flip);
                    },
                    [=] {
                        const SDL_Rect d{f.a, f.b, f.c, f.d};
                        return SDL_RenderCopyEx(renderer, texture, nullptr, &d, angle, &c,
                                                SDL_RendererFlip(flip));
                    },
                    true};
    };
    expectSamePictures({
        fill("fill inside", {3, 4, 20, 10}),
        fill("fill over the top-left corner", {-5, -7, 20, 10}),
        fill("fill over the bottom-right corner", {50, 40, 30, 30}),
        fill("fill larger than the target", {-1000, -1000, 3000, 3000}),
        fill("fill from a million pixels left to inside", {-1000000, 5, 1000010, 3}),
        outline("outline inside", {3, 4, 20, 10}),
        outline("outline over a corner", {-5, -7, 20, 10}),
        outline("outline round the target, its left edge inside", {2, -10, 500, 500}),
        line("line across", {-100, 20, 200, 20}),
        line("line down through", {30, -50, 30, 300}),
        line("diagonal from outside", {-20, -10, 70, 60}),
        line("steep line ending outside", {10, 2, 13, 90}),
        line("shallow line far to the right", {0, 5, 60000, 40}),
        line("line across the whole reach", {-1048576, 0, 1048576, 47}),
        turned("turned 33.5", {10, 8, 30, 20}, 33.5, {15, 10}, 0),
        turned("turned -359.75, mirrored", {10, 8, 30, 20}, -359.75, {0, 0}, 1),
        turned("turned 359.999, mirrored both ways", {4, 2, 40, 30}, 359.999, {20, 15}, 3),
        turned("turned 200, tall and partly outside", {20, -30, 10, 120}, 200.0, {5, 60}, 2),
        // Past one turn SDL2 gets the angle as given: it draws 390 and 30
        // degrees differently (here 2.0.14, and the GL renderer on every
        // SDL, whose radians are floats).
        turned("turned 390 about the corner, mirrored", {-20, -30, 120, 100}, 390.0, {0, 0}, 1),
        turned("turned 390", {10, 8, 30, 20}, 390.0, {15, 10}, 0),
        turned("turned 420", {10, 8, 30, 20}, 420.0, {15, 10}, 2),
        turned("turned 360", {-10, -6, 80, 60}, 360.0, {40, 30}, 0),
        turned("turned 450", {10, 8, 30, 20}, 450.0, {15, 10}, 0),
        turned("turned 720.5, mirrored", {10, 8, 30, 20}, 720.5, {15, 10}, 1),
        turned("turned -400", {10, 8, 30, 20}, -400.0, {15, 10}, 0),
        turned("turned -720.25", {10, 8, 30, 20}, -720.25, {15, 10}, 3),
        turned("turned 1e6", {10, 8, 30, 20}, 1e6, {15, 10}, 0),
        turned("turned 3e9, tall", {20, -1980, 30, 4000}, 3e9, {15, 2000}, 0),
        turned("turned -3e9, tall", {20, -1980, 30, 4000}, -3e9, {15, 2000}, 0),
        turned("turned 1e11", {10, 8, 30, 20}, 1e11, {15, 10}, 0),
        // The last quarter turn that SDL2 takes as one: 90 x (2^31 - 1).
        turned("turned 2^31 - 1 quarter turns", {10, 8, 30, 20}, 193273528230.0, {15, 10}, 0),
        turned("turned 2^31 - 1 quarter turns back", {10, 8, 30, 20}, -193273528230.0, {15, 10}, 1),
        {"over the window, turned 3e9",
         [=] { return renderCopyExWin(window, renderer, texture, 3e9, 32, 24, 1); },
         [=] {
             const SDL_Rect d{0, 0, kWidth, kHeight};
             const SDL_Point c{32, 24};
             return SDL_RenderCopyEx(renderer, texture, nullptr, &d, 3e9, &c, SDL_FLIP_HORIZONTAL);
         },
         true},
    });
}

// Sizes whose far edge passes INT_MAX, lines billions of pixels long, turns
// of 2^31 quarter turns and more: SDL2 itself writes out of bounds,
// allocates gigabytes or loses the turn on these. Each draws what an ordinary call
// with the same part inside the target draws (that one shown above to draw
// what SDL2 draws).
TEST_P(Extremes, FarEdgesAndHugeTurnsDrawThePartInsideTheTarget)
{
    SDL_Texture *texture = quarters(16, 8);
    // The three primitives take the same arguments: a shape in white.
    using Primitive = int (*)(SDL_Renderer *, int, int, int, int, int, int, int, int);
    auto shape = [&](const char *what, Primitive draw, Four f, Four same, bool inks) {
        return Case{
            what, [=] { return draw(renderer, f.a, f.b, f.c, f.d, 255, 255, 255, 255); },
            [=] { return draw(renderer, same.a, same.b, same.c, same.d, 255, 255, 255, 255); },
            inks};
    };
    auto fill = [&](const char *what, Four f, Four same, bool inks) {
        return shape(what, renderFillRect, f, same, inks);
    };
    auto outline = [&](const char *what, Four f, Four same, bool inks) {
        return shape(what, renderDrawRect, f, same, inks);
    };
    auto line = [&](const char *what, Four f, Four same, bool inks) {
        return shape(what, renderDrawLine, f, same, inks);
    };
    // Turned about the destination's middle.
    auto turned = [&](const char *what, Four d, double angle, double same) {
        return Case{what,
                    [=] {
                        return renderCopyEx(renderer, texture, d.a, d.b, d.c, d.d, angle, d.c / 2,
                                            d.d / 2, 0);
                    },
                    [=] {
                        return renderCopyEx(renderer, texture, d.a, d.b, d.c, d.d, same, d.c / 2,
                                            d.d / 2, 0);
                    },
                    true};
    };
    auto whole = [&](const char *what, double angle, double same) {
        return Case{
            what, [=] { return renderCopyExWin(window, renderer, texture, angle, 32, 24, 1); },
            [=] { return renderCopyExWin(window, renderer, texture, same, 32, 24, 1); }, true};
    };
    const int billion = 1000000000;
    expectSamePictures({
        fill("fill whose right edge passes INT_MAX", {2147483000, 0, 2000, 1}, {100, 0, 5, 1},
             false),
        fill("fill from (10, 10) to past INT_MAX", {10, 10, INT_MAX, INT_MAX}, {10, 10, 500, 500},
             true),
        fill("fill from near INT_MIN to x 47", {-2147483600, 2, INT_MAX, 3}, {-5, 2, 52, 3}, true),
        fill("fill from INT_MIN, as large as can be", {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
             {-5, -5, 3, 3}, false),
        fill("fill whose bottom edge passes INT_MAX", {4, 2147483640, 8, 100}, {4, 100, 8, 5},
             false),
        fill("fill of negative size from INT_MAX", {INT_MAX, INT_MAX, -5, -5}, {100, 100, -5, -5},
             false),
        outline("outline from (10, 10) to past INT_MAX", {10, 10, INT_MAX, INT_MAX},
                {10, 10, 500, 500}, true),
        outline("outline from near INT_MIN to x 46", {-2147483600, 5, INT_MAX, 10},
                {-100, 5, 147, 10}, true),
        outline("outline whose right edge passes INT_MAX", {2147483000, 3, 2000, 8}, {100, 3, 5, 8},
                false),
        line("row 3 from near INT_MAX to INT_MAX", {2147483000, 3, INT_MAX, 3}, {100, 3, 200, 3},
             false),
        line("row 7 from -2e9 to 2e9", {-2 * billion, 7, 2 * billion, 7}, {-10, 7, 100, 7}, true),
        line("column 20 from INT_MIN to INT_MAX", {20, INT_MIN, 20, INT_MAX}, {20, -10, 20, 100},
             true),
        line("from the origin to (1e9, 7)", {0, 0, billion, 7}, {0, 0, 100, 0}, true),
        line("diagonal from (-1e9, -1e9) to (1e9, 1e9)", {-billion, -billion, billion, billion},
             {-10, -10, 100, 100}, true),
        line("diagonal from INT_MIN to INT_MAX", {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
             {-10, -10, 100, 100}, true),
        line("steep from (30, -1e9) to (34, 1e9)", {30, -billion, 34, billion}, {32, -10, 32, 100},
             true),
        line("far above the target", {-2 * billion, -2 * billion, 2 * billion, -2 * billion},
             {-10, -10, 100, -10}, false),
        // Slopes of a third through whole pixels: no rounding ties, so every
        // SDL's stepping agrees on the ordinary line inside the target.
        line("a third, from 3 million pixels left", {-3000000, -1000000, 45, 15}, {0, 0, 45, 15},
             true),
        line("a third, towards 3 million pixels left", {45, 15, -3000000, -1000000}, {45, 15, 0, 0},
             true),
        line("a third, both ends millions out", {-3000000, -999990, 3000000, 1000010},
             {0, 10, 63, 31}, true),
        line("steep, from 3 million pixels up", {-999990, -3000000, 20, 30}, {10, 0, 20, 30}, true),
        // From 2^31 quarter turns on, SDL2 has no whole number of them
        // and draws a quarter turn a pixel too large; the GL renderer
        // draws nothing at 1e300. The copy is turned by the remainder.
        turned("turned 2^31 quarter turns", {10, 8, 30, 20}, 193273528320.0, 0.0),
        turned("turned 2^31 + 1 quarter turns", {10, 8, 30, 20}, 193273528410.0, 90.0),
        turned("turned -(2^31 + 1) quarter turns, tall", {20, -1980, 30, 4000}, -193273528410.0,
               -90.0),
        turned("turned 2^31 whole turns", {10, 8, 30, 20}, 773094113280.0, 0.0),
        turned("turned 1e15", {10, 8, 30, 20}, 1e15, 280.0),
        turned("turned 1e300", {10, 8, 30, 20}, 1e300, std::fmod(1e300, 360.0)),
        whole("over the window, turned -1e300", -1e300, std::fmod(-1e300, 360.0)),
    });
}

// A turned copy whose turned destination's upright box has more than 2^24
// pixels, or a stretched one that large reaching past the target: SDL2's
// software renderer would draw it through a surface of that size
// (gigabytes for the largest), so there it is refused before SDL2 sees it. At the bound, on
// other renderers, and where SDL2 makes no such surface, each draws what SDL2
// draws for the same arguments given directly.
TEST_P(Extremes, LargeDestinationsAreRefusedOnlyWhereSdlCopiesThroughThem)
{
    SDL_Texture *texture = quarters(16, 8);
    auto turned = [&](Four d, double angle, int flip) -> std::function<int()> {
        return
            [=] { return renderCopyEx(renderer, texture, d.a, d.b, d.c, d.d, angle, 7, 5, flip); };
    };
    auto turnedBySdl = [&](Four d, double angle, int flip) -> std::function<int()> {
        return [=] {
            const SDL_Rect r{d.a, d.b, d.c, d.d};
            const SDL_Point c{7, 5};
            return SDL_RenderCopyEx(renderer, texture, nullptr, &r, angle, &c,
                                    static_cast<SDL_RendererFlip>(flip));
        };
    };
    // Stretched from a texture of many texels, so that the few pixels of a
    // large destination inside the target show some of them on every SDL
    // (2.0.14 cuts the source to whole texels, which can leave none).
    SDL_Texture *fine = quarters(2048, 1024);
    auto stretched = [&](Four d) -> std::function<int()> {
        return [=] { return renderCopy(renderer, fine, d.a, d.b, d.c, d.d); };
    };
    auto stretchedBySdl = [&](Four d) -> std::function<int()> {
        return [=] {
            const SDL_Rect r{d.a, d.b, d.c, d.d};
            return SDL_RenderCopy(renderer, fine, nullptr, &r);
        };
    };
    auto large = [&](const char *what, std::function<int()> ours, std::function<int()> sdl,
                     bool inks = true) {
        if (!software()) {
            return Case{what, ours, sdl, inks};
        }
        return Case{what,
                    [=] {
                        SDL_ClearError();
                        spy.copyExCalled = false;
                        const int status = ours();
                        EXPECT_STREQ(SDL_GetError(),
                                     "Destination of more than 16777216 pixels on the software "
                                     "renderer");
                        EXPECT_FALSE(spy.copyExCalled);
                        return status;
                    },
                    [] { return 0; }, false, -1};
    };
    const Four big{-2000, -2000, 5000, 5000}, tall{10, -8000000, 1, 16777217};
    const Four wide{-1000, -1000, 3000, 3000}, flat{-97, -97, 1048576, 0};
    const Four past{-100, -100, 8192, 8192}, beside{100, 0, 8192, 8192};
    const Four bound{-2000, -2000, 4096, 4096}, aboutMiddle{25, 19, 4096, 4096};
    expectSamePictures({
        large("turned 30, 5000 x 5000 over the target", turned(big, 30.0, 0),
              turnedBySdl(big, 30.0, 0)),
        large("mirrored, 1 x 16777217 through the target", turned(tall, 0.0, 1),
              turnedBySdl(tall, 0.0, 1)),
        large("turned 45, 3000 x 3000: its upright box past the bound", turned(wide, 45.0, 0),
              turnedBySdl(wide, 45.0, 0)),
        // Found by the fuzzer: SDL2 asked for 2 TB to turn a destination of
        // no height.
        large("turned -128, 1048576 x 0", turned(flat, -128.0, 0), turnedBySdl(flat, -128.0, 0),
              false),
        large("stretched, 8192 x 8192 past the top left", stretched(past), stretchedBySdl(past)),
        {"stretched, 8192 x 8192 wholly beside the target", stretched(beside),
         stretchedBySdl(beside), false},
        {"turned 90 and mirrored, 4096 x 4096 about the target's middle: at the bound",
         turned(aboutMiddle, 90.0, 1), turnedBySdl(aboutMiddle, 90.0, 1), true},
        {"stretched, 4096 x 4096 past the top left: at the bound", stretched(bound),
         stretchedBySdl(bound), true},
        // One side stretched alone is drawn through the same surface.
        large("stretched down only, 2048 x 8193 past the top", stretched({-10, -100, 2048, 8193}),
              stretchedBySdl({-10, -100, 2048, 8193})),
        large("stretched across only, 16385 x 1024 past the left",
              stretched({-100, -10, 16385, 1024}), stretchedBySdl({-100, -10, 16385, 1024})),
        {"stretched down only, 2048 x 8192 past the top: at the bound",
         stretched({-10, -100, 2048, 8192}), stretchedBySdl({-10, -100, 2048, 8192}), true},
        {"stretched across only, 16384 x 1024 past the left: at the bound",
         stretched({-100, -10, 16384, 1024}), stretchedBySdl({-100, -10, 16384, 1024}), true},
    });
}

// A texture of 64 x 4 stretched down alone to 64 x 2^24 (a 4 GB surface on
// the software renderer), and one stretched across alone.
TEST_P(Extremes, OneSideStretchedAloneIsJudgedAsAnyStretch)
{
    SDL_Texture *strip = quarters(64, 4);
    auto copy = [&](const char *what, Four d) {
        const std::function<int()> sdl = [=] {
            const SDL_Rect r{d.a, d.b, d.c, d.d};
            return SDL_RenderCopy(renderer, strip, nullptr, &r);
        };
        const std::function<int()> ours = [=] {
            SDL_ClearError();
            const int status = renderCopy(renderer, strip, d.a, d.b, d.c, d.d);
            if (software()) {
                EXPECT_STREQ(SDL_GetError(),
                             "Destination of more than 16777216 pixels on the software renderer");
            }
            return status;
        };
        return software() ? Case{what, ours, [] { return 0; }, false, -1}
                          : Case{what, ours, sdl, true};
    };
    expectSamePictures({
        copy("64 x 2^24 at y = -100", {0, -100, 64, 1 << 24}),
        copy("2^24 x 4 at x = -100", {-100, 0, 1 << 24, 4}),
    });
}

// A turned or mirrored copy on SDL2's software renderer goes through int
// sums of its destination's edges, its centre and its turned box, which
// pass INT_MAX far out (SDL2 then writes out of bounds). Within 2^30 of the
// origin each draws what SDL2 draws; from 2^30 on it is refused there, and
// other renderers draw it as SDL2 does.
TEST_P(Extremes, FarTurnedCopiesAreRefusedOnlyWhereSdlSumsOverflow)
{
    SDL_Texture *wide = quarters(294, 34);
    SDL_Texture *small = quarters(8, 8);
    SDL_Texture *texture = quarters(16, 8);
    struct Copy {
        SDL_Texture *texture;
        Four d;
        double angle;
        SDL_Point c;
        int flip;
    };
    auto bySdl = [&](Copy k) -> std::function<int()> {
        return [=] {
            const SDL_Rect r{k.d.a, k.d.b, k.d.c, k.d.d};
            return SDL_RenderCopyEx(renderer, k.texture, nullptr, &r, k.angle, &k.c,
                                    static_cast<SDL_RendererFlip>(k.flip));
        };
    };
    auto ours = [&](Copy k) -> std::function<int()> {
        return [=] {
            return renderCopyEx(renderer, k.texture, k.d.a, k.d.b, k.d.c, k.d.d, k.angle, k.c.x,
                                k.c.y, k.flip);
        };
    };
    // Drawn as SDL2 draws it, on every renderer.
    auto near = [&](const char *what, Copy k, bool inks) {
        return Case{what, ours(k), bySdl(k), inks};
    };
    // Refused on the software renderer without calling SDL2; elsewhere SDL2's.
    auto far = [&](const char *what, Copy k) {
        if (!software()) {
            return Case{what, ours(k), bySdl(k), false};
        }
        return Case{what,
                    [=] {
                        SDL_ClearError();
                        spy.copyExCalled = false;
                        const int status = ours(k)();
                        EXPECT_STREQ(SDL_GetError(), "Turned copy reaching 1073741824 pixels from "
                                                     "the origin on the software renderer");
                        EXPECT_FALSE(spy.copyExCalled);
                        return status;
                    },
                    [] { return 0; }, false, -1};
    };
    const int reach = 1 << 30;
    expectSamePictures({
        // Found by held-out probes: SIGSEGV inside SDL2 2.0.14, 2.26, 2.32.
        far("mirrored 2000 x 34 whose right edge passes INT_MAX",
            {wide, {2147483000, 0, 2000, 34}, 0.0, {0, 0}, 1}),
        far("1 x 1 turned 128 about a centre 2^31 away",
            {small, {2, 2, 1, 1}, 128.0, {-2029582489, 1073741825}, 0}),
        far("mirrored, its right edge at 2^30",
            {wide, {reach - 2000, 0, 2000, 34}, 0.0, {0, 0}, 1}),
        near("mirrored, its right edge a pixel within 2^30",
             {wide, {reach - 2001, 0, 2000, 34}, 0.0, {0, 0}, 1}, false),
        far("mirrored, its left edge at -2^30", {wide, {-reach, 5, 2000, 34}, 0.0, {0, 0}, 2}),
        near("mirrored, its left edge a pixel within -2^30",
             {wide, {1 - reach, 5, 2000, 34}, 0.0, {0, 0}, 2}, false),
        // Turned about a point 2^29 - 4 right of the origin, the box's right
        // edge lies at 2^30.
        far("turned 180, its box reaching 2^30",
            {texture, {-8, 8, 16, 8}, 180.0, {(reach >> 1) + 4, 0}, 0}),
        near("turned 180, its box within 2^30",
             {texture, {-8, 8, 16, 8}, 180.0, {(reach >> 1) + 3, 0}, 0}, false),
        far("mirrored about a centre 2^30 below",
            {texture, {10, 8, 30, 20}, 0.0, {0, reach - 8}, 1}),
        // The GL renderer's float vertices lose such a copy: SDL2 draws
        // nothing there.
        near("mirrored about a centre a pixel within 2^30 below",
             {texture, {10, 8, 30, 20}, 0.0, {0, reach - 9}, 1}, software()),
        far("over a destination reaching INT_MAX, of no height",
            {texture, {10, 8, INT_MAX, 0}, 0.0, {0, 0}, 1}),
    });
    // The window's copy takes the same centre.
    expectSamePictures({
        {"over the window, about a centre 2^31 away",
         [&] {
             SDL_ClearError();
             const int status =
                 renderCopyExWin(window, renderer, texture, 128.0, -2029582489, 1073741825, 0);
             if (software()) {
                 EXPECT_STREQ(SDL_GetError(), "Turned copy reaching 1073741824 pixels from the "
                                              "origin on the software renderer");
             }
             return status;
         },
         [&] {
             if (software()) {
                 return -1;
             }
             const SDL_Rect d{0, 0, kWidth, kHeight};
             const SDL_Point c{-2029582489, 1073741825};
             return SDL_RenderCopyEx(renderer, texture, nullptr, &d, 128.0, &c, SDL_FLIP_NONE);
         },
         false, software() ? -1 : 0},
    });
}

// A NaN or infinite angle names no turn; SDL2's software renderer writes out
// of bounds on one. Refused before SDL2 sees it, with SDL2's words for a bad
// argument; nothing is drawn, and the renderer goes on drawing.
TEST_P(Extremes, TurnsWithoutAnAngleAreRefused)
{
    SDL_Texture *texture = quarters(16, 8);
    const double inf = std::numeric_limits<double>::infinity();
    auto refused = [&](const char *what, std::function<int()> copy) {
        return Case{what,
                    [=] {
                        SDL_ClearError();
                        spy.copyExCalled = false;
                        const int status = copy();
                        EXPECT_STREQ(SDL_GetError(), "Parameter 'angle' is invalid");
                        EXPECT_FALSE(spy.copyExCalled);
                        return status;
                    },
                    [] { return 0; }, false, -1};
    };
    expectSamePictures({
        refused("NaN, tall",
                [&] {
                    return renderCopyEx(renderer, texture, 10, -1980, 30, 4000, std::nan(""), 15,
                                        2000, 0);
                }),
        refused("infinity",
                [&] { return renderCopyEx(renderer, texture, 10, 8, 30, 20, inf, 15, 10, 0); }),
        refused("minus infinity",
                [&] { return renderCopyEx(renderer, texture, 10, 8, 30, 20, -inf, 15, 10, 1); }),
        refused(
            "NaN over the window",
            [&] { return renderCopyExWin(window, renderer, texture, std::nan(""), 32, 24, 0); }),
        {"then an ordinary turn",
         [&] { return renderCopyEx(renderer, texture, 10, 8, 30, 20, 30.0, 15, 10, 0); },
         [&] {
             const SDL_Rect d{10, 8, 30, 20};
             const SDL_Point c{15, 10};
             return SDL_RenderCopyEx(renderer, texture, nullptr, &d, 30.0, &c, SDL_FLIP_NONE);
         },
         true},
    });
}

} // namespace
