// Coloured primitives and texture copies, checked by reading pixels back
// from the window and from a target texture, on both back ends.
#include "harness.h"

#include <cmath>
#include <functional>
#include <limits>

#include "capture.h"

namespace {

// Fixture for the tests below, run once for each value of backends(). Its helpers prepare the
// background and judge pixels through SDL2 and a read-back image, so a fault in a library colour
// call shows in the call under test and not in the setup.
class Drawing : public OnBackend {
protected:
    // Overwrites the whole current target, whichever that is, so the target must be chosen first.
    // SDL_RenderClear does not blend, which lets a test store an alpha of 0 or 128 as it is. The
    // draw colour stays at c afterwards.
    void clearTo(const Rgba &c)
    {
        SDL_SetRenderDrawColor(renderer, Uint8(c.r), Uint8(c.g), Uint8(c.b), Uint8(c.a));
        SDL_RenderClear(renderer);
    }
    // Compares with the back end's tolerance, because blending and scaling may round differently
    // from one renderer to another. It is a soft check: a wrong pixel is reported with its place
    // and both colours, and the remaining pixels are still looked at.
    void expectPixel(const Image &image, int x, int y, const Rgba &want)
    {
        EXPECT_TRUE(near(image.at(x, y), want, tolerance()))
            << "at (" << x << ", " << y << "): " << image.at(x, y) << " instead of " << want;
    }
};
INSTANTIATE_TEST_SUITE_P(, Drawing, testing::ValuesIn(backends()), backendName);

// Opaque, and blue alone, so a shape's red or white and the background's share of a blend can be
// told apart: a half-transparent red over it must leave about half of the 200.
const Rgba kBackground{0, 0, 200, 255};

// ---- Colour ------------------------------------------------------------------

TEST_P(Drawing, EveryColourComponentKeepsItsLowEightBits)
{
    // Each expected value is the input modulo 256: 300 - 256 = 44, 1000 - 3 * 256 = 232, -1 + 256
    // = 255 and -129 + 256 = 127. Clamping would give 255 or 0 instead and fail. The last row
    // carries the surplus in alpha alone, and its low byte is 68.
    const struct {
        int r, g, b, a;
        Rgba narrowed;
    } colours[] = {
        {256, -1, 300, -1, {0, 255, 44, 255}},
        {1000, -129, 12, 255, {232, 127, 12, 255}},
        {0, 128, 255, 511, {0, 128, 255, 255}},
        {17, 34, 51, 68 + 256 * 3, {17, 34, 51, 68}},
    };
    using Call = std::function<int(int, int, int, int)>;
    // The lambdas fix each call's geometry and leave just the four colour components open, so
    // every call can be run with every colour row through one signature.
    const struct {
        const char *name;
        Call draw;
        // setRenderDrawColor draws nothing, so it has no pixel to look at and its -1 turns the
        // pixel check off.
        int x, y; // a pixel that the call colours, or -1
        // clang-format off
    } calls[] = {
        {"setRenderDrawColor", [&](int r, int g, int b, int a) { return setRenderDrawColor(renderer, r, g, b, a); }, -1, -1},
        {"renderFillRect", [&](int r, int g, int b, int a) { return renderFillRect(renderer, 2, 2, 6, 6, r, g, b, a); }, 4, 4},
        {"renderDrawRect", [&](int r, int g, int b, int a) { return renderDrawRect(renderer, 2, 2, 6, 6, r, g, b, a); }, 2, 5},
        {"renderDrawLine", [&](int r, int g, int b, int a) { return renderDrawLine(renderer, 1, 9, 9, 9, r, g, b, a); }, 5, 9},
        {"renderDrawPoint", [&](int r, int g, int b, int a) { return renderDrawPoint(renderer, 3, 3, r, g, b, a); }, 3, 3},
    };
    // clang-format on
    for (const auto &call : calls) {
        for (const auto &c : colours) {
            SCOPED_TRACE(std::string(call.name) + " with " + std::to_string(c.r) + ", " +
                         std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
                         std::to_string(c.a));
            // A fresh black background for each pair keeps the shape left by the previous colour
            // from satisfying the pixel check.
            clearTo({0, 0, 0, 255});
            // Emptied after the clear and right before the call, so the four components checked
            // below are the ones this call recorded.
            spy.colour.clear();
            EXPECT_EQ(call.draw(c.r, c.g, c.b, c.a), 0);
            // This has to stop the test on failure, since the next statement indexes four
            // elements.
            ASSERT_EQ(spy.colour.size(), 4u);
            EXPECT_EQ((Rgba{spy.colour[0], spy.colour[1], spy.colour[2], spy.colour[3]}),
                      c.narrowed);
            // An opaque colour replaces what is under it, so the pixel must equal the narrowed
            // colour. The row with alpha 68 would blend with the black background, and is judged
            // by the recorded components alone.
            if (call.x >= 0 && c.narrowed.a == 255) {
                EXPECT_EQ(Image(renderer).at(call.x, call.y), c.narrowed);
            }
        }
    }
}

// ---- Blending ------------------------------------------------------------------

TEST_P(Drawing, PrimitivesBlendOverWhatTheTargetHolds)
{
    SDL_Texture *texture = createTargetTexture(window, renderer);
    // Expected values follow SDL2's blend mode: colour = source * a + target * (1 - a), alpha = a
    // + target alpha * (1 - a). For "half over half", a is 128/255, about 0.502: red 200 * 0.502 =
    // 100, blue 200 * 0.498 = 100, alpha 128 + 128 * 0.498 = 192. The colour is not divided by the
    // resulting alpha, so half white over transparency reads 128 in all four components.
    const struct {
        const char *what;
        bool intoTexture;
        Rgba background, colour, expected;
    } cases[] = {
        {"opaque on the window", false, kBackground, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"half on the window", false, kBackground, {255, 0, 0, 128}, {128, 0, 100, 255}},
        {"invisible on the window", false, kBackground, {255, 0, 0, 0}, kBackground},
        {"opaque in a texture", true, {0, 0, 0, 0}, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"half over transparency", true, {0, 0, 0, 0}, {255, 255, 255, 128}, {128, 128, 128, 128}},
        {"half over half", true, {0, 0, 200, 128}, {200, 0, 0, 128}, {100, 0, 100, 192}},
        {"invisible in a texture", true, {0, 0, 200, 128}, {200, 0, 0, 0}, {0, 0, 200, 128}},
    };
    using Draw = std::function<int(const Rgba &)>;
    // All four shapes cover (10, 10) and none reaches (20, 20), so the same two sample points
    // serve the whole table. A new shape has to keep to that.
    const struct {
        const char *name;
        Draw draw;
        // clang-format off
    } shapes[] = {
        {"fill", [&](const Rgba &c) { return renderFillRect(renderer, 10, 10, 4, 4, c.r, c.g, c.b, c.a); }},
        {"outline", [&](const Rgba &c) { return renderDrawRect(renderer, 10, 10, 4, 4, c.r, c.g, c.b, c.a); }},
        {"line", [&](const Rgba &c) { return renderDrawLine(renderer, 10, 10, 13, 10, c.r, c.g, c.b, c.a); }},
        {"point", [&](const Rgba &c) { return renderDrawPoint(renderer, 10, 10, c.r, c.g, c.b, c.a); }},
    };
    // clang-format on
    for (const auto &shape : shapes) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(shape.name) + ", " + c.what);
            // The target is set before the clear and the draw, as both act on the current one. A
            // failure ends the test, because the pixels that follow would come from the wrong
            // target.
            ASSERT_EQ(c.intoTexture ? setRenderTarget(renderer, texture)
                                    : resetRenderTarget(renderer),
                      0);
            clearTo(c.background);
            EXPECT_EQ(shape.draw(c.colour), 0);
            // Read while the case's target is still set; the next round may switch between window
            // and texture.
            Image image(renderer);
            expectPixel(image, 10, 10, c.expected);
            // A point away from the shape must still hold the background, alpha included, which
            // shows that the draw changed neither the whole target nor the cleared colour.
            expectPixel(image, 20, 20, c.background);
        }
    }
}

// ---- Shapes ---------------------------------------------------------------------

TEST_P(Drawing, ShapesCoverExactlyTheirPixels)
{
    // Opaque, so blending leaves exactly this colour on a covered pixel.
    const Rgba ink{255, 255, 255, 255};
    // Sizes count pixels: x 10 with width 20 covers 10 to 29, so 29 is inked and 30 is clear, and
    // y 10 with height 10 ends at 19. Lines include both end points, in either direction. The
    // outline's clear point (11, 11) pins its thickness to one pixel.
    const struct {
        const char *what;
        std::function<int()> draw;
        std::vector<SDL_Point> inked, clear;
        // clang-format off
    } cases[] = {
        {"filled rectangle", [&] { return renderFillRect(renderer, 10, 10, 20, 10, 255, 255, 255, 255); },
         {{10, 10}, {29, 10}, {10, 19}, {29, 19}, {20, 15}},
         {{9, 10}, {30, 10}, {10, 9}, {10, 20}}},
        {"rectangle outline", [&] { return renderDrawRect(renderer, 10, 10, 20, 10, 255, 255, 255, 255); },
         {{10, 10}, {29, 10}, {10, 19}, {29, 19}, {20, 10}, {10, 15}},
         {{20, 15}, {11, 11}, {9, 10}, {30, 10}, {10, 20}}},
        {"line left to right", [&] { return renderDrawLine(renderer, 5, 5, 20, 5, 255, 255, 255, 255); },
         {{5, 5}, {12, 5}, {20, 5}}, {{4, 5}, {21, 5}, {12, 4}, {12, 6}}},
        {"line right to left", [&] { return renderDrawLine(renderer, 20, 5, 5, 5, 255, 255, 255, 255); },
         {{5, 5}, {12, 5}, {20, 5}}, {{4, 5}, {21, 5}}},
        {"line downwards", [&] { return renderDrawLine(renderer, 40, 2, 40, 30, 255, 255, 255, 255); },
         {{40, 2}, {40, 16}, {40, 30}}, {{40, 1}, {40, 31}, {39, 16}, {41, 16}}},
        {"diagonal line", [&] { return renderDrawLine(renderer, 0, 0, 10, 10, 255, 255, 255, 255); },
         {{0, 0}, {5, 5}, {10, 10}}, {{5, 0}, {0, 5}, {11, 11}}},
        {"point", [&] { return renderDrawPoint(renderer, 7, 8, 255, 255, 255, 255); },
         {{7, 8}}, {{6, 8}, {8, 8}, {7, 7}, {7, 9}}},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clearTo(kBackground);
        EXPECT_EQ(c.draw(), 0);
        Image image(renderer);
        for (const auto &p : c.inked) {
            expectPixel(image, p.x, p.y, ink);
        }
        // These points mostly lie one pixel outside the shape, where an off-by-one in position or
        // size would show.
        for (const auto &p : c.clear) {
            expectPixel(image, p.x, p.y, kBackground);
        }
    }
}

// ---- Copies ---------------------------------------------------------------------

struct Sample {
    int x, y;
    // Borrowed, not copied: it must point at a colour that outlives the table, such as the
    // constant kBackground.
    const Rgba *colour;
};

// Draws a picture with four differently coloured quarters and samples where each quarter lands.
// Four distinct colours tell every turn and mirroring apart, which a symmetric picture could not.
TEST_P(Drawing, CopiesFillTheirDestinationTurnedAndMirrored)
{
    SDL_Texture *texture = quarters(16, 8); // 8x4 quarters
    ASSERT_NE(texture, nullptr);
    const Rgba *TL = &kTopLeft, *TR = &kTopRight, *BL = &kBottomLeft, *BR = &kBottomRight;
    // Destination {20, 12, 16, 8}: its middle is (28, 16), the middles of its
    // quarters (24, 14), (32, 14), (24, 18) and (32, 18).
    const std::vector<Sample> upright{{24, 14, TL}, {32, 14, TR}, {24, 18, BL}, {32, 18, BR}};
    // Centres are relative to the destination's top-left corner, and positive angles turn
    // clockwise with y pointing down: an offset (dx, dy) from the pivot becomes (-dy, dx) at 90
    // degrees. About the middle (28, 16), the top-left quarter's offset (-4, -2) becomes (2, -4),
    // giving (30, 12). With centre (-4, -4) the pivot is (16, 8), and offset (8, 6) becomes (-6,
    // 8), giving (10, 16).
    const struct {
        const char *what;
        std::function<int()> copy;
        // Some cases add background points. (34, 16), for one, lies inside the unturned 16 by 8
        // destination but outside the turned one, which spans x 24 to 31, so a copy that ignored
        // the angle fails there.
        std::vector<Sample> samples;
        // clang-format off
    } cases[] = {
        {"copy, own size", [&] { return renderCopy(renderer, texture, 20, 12, 16, 8); },
         {{20, 12, TL}, {35, 12, TR}, {20, 19, BL}, {35, 19, BR}, {19, 12, &kBackground}, {36, 19, &kBackground}}},
        {"copy, stretched", [&] { return renderCopy(renderer, texture, 0, 0, 64, 48); },
         {{15, 11, TL}, {48, 11, TR}, {15, 36, BL}, {48, 36, BR}}},
        {"copy, shrunk", [&] { return renderCopy(renderer, texture, 2, 2, 4, 2); },
         {{2, 2, TL}, {5, 2, TR}, {2, 3, BL}, {5, 3, BR}, {6, 2, &kBackground}, {2, 4, &kBackground}}},
        {"turned 0, flip 0, any centre", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, 0.0, 100, -7, 0); },
         upright},
        {"turned 90 about the middle", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, 90.0, 8, 4, 0); },
         {{30, 12, TL}, {30, 20, TR}, {26, 12, BL}, {26, 20, BR}, {34, 16, &kBackground}}},
        {"turned -90 about the middle", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, -90.0, 8, 4, 0); },
         {{26, 20, TL}, {26, 12, TR}, {30, 20, BL}, {30, 12, BR}, {34, 16, &kBackground}}},
        {"turned 90 about the top-left corner", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, 90.0, 0, 0, 0); },
         {{18, 16, TL}, {18, 24, TR}, {14, 16, BL}, {14, 24, BR}, {24, 14, &kBackground}}},
        {"turned 90 about an outside point", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, 90.0, -4, -4, 0); },
         {{10, 16, TL}, {10, 24, TR}, {6, 16, BL}, {6, 24, BR}, {24, 14, &kBackground}}},
        {"mirrored left to right", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, 0.0, 8, 4, 1); },
         {{24, 14, TR}, {32, 14, TL}, {24, 18, BR}, {32, 18, BL}}},
        {"mirrored top to bottom", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, 0.0, 8, 4, 2); },
         {{24, 14, BL}, {32, 14, BR}, {24, 18, TL}, {32, 18, TR}}},
        {"mirrored both ways", [&] { return renderCopyEx(renderer, texture, 20, 12, 16, 8, 0.0, 8, 4, 3); },
         {{24, 14, BR}, {32, 14, BL}, {24, 18, TR}, {32, 18, TL}}},
        {"over the window", [&] { return renderCopyExWin(window, renderer, texture, 0.0, 0, 0, 0); },
         {{15, 11, TL}, {48, 11, TR}, {15, 36, BL}, {48, 36, BR}}},
        {"over the window, turned 180 about its middle", [&] { return renderCopyExWin(window, renderer, texture, 180.0, 32, 24, 0); },
         {{15, 11, BR}, {48, 11, BL}, {15, 36, TR}, {48, 36, TL}}},
        {"over the window, mirrored left to right", [&] { return renderCopyExWin(window, renderer, texture, 0.0, 0, 0, 1); },
         {{15, 11, TR}, {48, 11, TL}, {15, 36, BR}, {48, 36, BL}}},
    };
    // clang-format on
    // The same picture on the window and in a window-sized target texture.
    SDL_Texture *frame = createTargetTexture(window, renderer);
    // The null pointer stands for the window. It needs the cast because a braced list must have
    // one element type for the loop to deduce.
    for (SDL_Texture *target : {static_cast<SDL_Texture *>(nullptr), frame}) {
        ASSERT_EQ(setRenderTarget(renderer, target), 0);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (target ? ", into a texture" : ", on the window"));
            // Needed before each case, since the copies overlap and an earlier one would otherwise
            // show at the background points.
            clearTo(kBackground);
            EXPECT_EQ(c.copy(), 0);
            Image image(renderer);
            for (const auto &s : c.samples) {
                expectPixel(image, s.x, s.y, *s.colour);
            }
        }
    }
}

// Looks at the arguments that the spy recorded at SDL_RenderCopyEx instead of at pixels, so values
// that draw nothing visible, such as a far-off centre, can be checked too.
TEST_P(Drawing, TurnedCopiesPassTheirArgumentsToSdlAsGiven)
{
    SDL_Texture *texture = quarters(8, 8);
    const struct {
        const char *what;
        std::function<int()> copy;
        SDL_Rect dest;
        // The angle that must reach SDL2. The limit is 2^31 * 90 = 193273528320 degrees, which is
        // 2^29 whole turns, so half a degree more leaves 0.5. One quarter turn below the limit
        // passes unchanged. For -1e15 the remainder after whole turns of 360 is -280, keeping the
        // sign of the input.
        double angle;
        SDL_Point centre;
        // Handed on without masking or range check: 7 must arrive as 7.
        int flip;
        // clang-format off
    } cases[] = {
        {"renderCopyEx", [&] { return renderCopyEx(renderer, texture, -3, 4, 50, 60, 33.5, -7, 99, 2); },
         {-3, 4, 50, 60}, 33.5, {-7, 99}, 2},
        {"renderCopyEx, flip outside 0..3", [&] { return renderCopyEx(renderer, texture, 1, 2, 3, 4, -359.75, 0, 0, 7); },
         {1, 2, 3, 4}, -359.75, {0, 0}, 7},
        // Up to 2^31 quarter turns SDL2 gets the angle as given; from
        // there on its exact remainder after whole turns.
        {"renderCopyEx, two turns and a bit", [&] { return renderCopyEx(renderer, texture, 1, 2, 3, 4, -720.25, 0, 0, 0); },
         {1, 2, 3, 4}, -720.25, {0, 0}, 0},
        {"renderCopyExWin, a billion degrees", [&] { return renderCopyExWin(window, renderer, texture, 1e9, 5, 6, 0); },
         {0, 0, kWidth, kHeight}, 1e9, {5, 6}, 0},
        {"renderCopyEx, 2^31 - 1 quarter turns", [&] { return renderCopyEx(renderer, texture, 1, 2, 3, 4, -193273528230.0, 0, 0, 0); },
         {1, 2, 3, 4}, -193273528230.0, {0, 0}, 0},
        {"renderCopyEx, 2^31 quarter turns and a bit", [&] { return renderCopyEx(renderer, texture, 1, 2, 3, 4, 193273528320.5, 0, 0, 0); },
         {1, 2, 3, 4}, 0.5, {0, 0}, 0},
        {"renderCopyExWin, 1e15 degrees", [&] { return renderCopyExWin(window, renderer, texture, -1e15, 5, 6, 0); },
         {0, 0, kWidth, kHeight}, -280.0, {5, 6}, 0},
        {"renderCopyExWin", [&] { return renderCopyExWin(window, renderer, texture, 12.0, 5, 6, 3); },
         {0, 0, kWidth, kHeight}, 12.0, {5, 6}, 3},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, so the flag cannot be left over from the one before.
        spy.copyExCalled = false;
        // The returned status is not looked at here; this test concerns the arguments alone.
        c.copy();
        // Stops the test if SDL2 was not reached, as the fields compared below would then describe
        // an earlier call.
        ASSERT_TRUE(spy.copyExCalled);
        // A null source rectangle means the whole texture is copied.
        EXPECT_TRUE(spy.copyExSourceNull);
        EXPECT_TRUE(SDL_RectEquals(&spy.copyExDest, &c.dest))
            << spy.copyExDest.x << "," << spy.copyExDest.y << " " << spy.copyExDest.w << "x"
            << spy.copyExDest.h;
        // Compared exactly, without a tolerance: neither passing the angle on nor taking its
        // remainder may introduce rounding.
        EXPECT_EQ(spy.copyExAngle, c.angle);
        EXPECT_EQ(spy.copyExCentre.x, c.centre.x);
        EXPECT_EQ(spy.copyExCentre.y, c.centre.y);
        EXPECT_EQ(spy.copyExFlip, c.flip);
    }
}

// Follows a frame as a host would build it: draw into the target texture, return to the window,
// copy the texture over it. A second copy after a resize shows that the destination is worked out
// from the window's size at each call.
TEST_P(Drawing, WholeWindowCopyPutsATargetFrameBackAndFollowsTheWindowsSize)
{
    SDL_Texture *frame = createTargetTexture(window, renderer);
    ASSERT_EQ(setRenderTarget(renderer, frame), 0);
    // Alpha 0 everywhere first, so the half that the red rectangle leaves alone stays transparent
    // and lets the window's background through when the frame is copied.
    clearTo({0, 0, 0, 0});
    renderFillRect(renderer, 0, 0, kWidth / 2, kHeight, 255, 0, 0, 255); // left half red
    // Must come before the copy: the frame has to stop being the target so that it can serve as
    // the source and the clear reaches the window.
    ASSERT_EQ(resetRenderTarget(renderer), 0);
    clearTo(kBackground);
    ASSERT_EQ(renderCopyExWin(window, renderer, frame, 0.0, 0, 0, 0), 0);
    {
        Image image(renderer);
        expectPixel(image, 5, 5, {255, 0, 0, 255});
        expectPixel(image, 60, 40, kBackground); // the frame's transparent half
    }
    // The frame texture keeps its old size, so the next copy has to scale it to the smaller
    // window.
    SDL_SetWindowSize(window, 32, 24);
    clearTo(kBackground);
    ASSERT_EQ(renderCopyExWin(window, renderer, frame, 0.0, 0, 0, 1), 0);
    // Packs both sizes into one number, 32024 here, so a single comparison covers width and
    // height.
    EXPECT_EQ(spy.copyExDest.w * 1000 + spy.copyExDest.h, 32 * 1000 + 24);
    Image image(renderer);
    // Checked before sampling: an image of the old size would make the coordinates below mean
    // other places.
    ASSERT_EQ(image.width(), 32);
    expectPixel(image, 5, 5, kBackground); // mirrored: red is on the right now
    expectPixel(image, 28, 20, {255, 0, 0, 255});
}

// ---- What SDL2 refuses -------------------------------------------------------------

TEST_P(Drawing, RefusedCallsReturnSdlsStatusAndPrintNothing)
{
    // A valid texture, so in the cases without a renderer the null renderer is the one thing left
    // to refuse.
    SDL_Texture *texture = quarters(8, 8);
    const struct {
        const char *what;
        std::function<int()> call;
        // clang-format off
    } cases[] = {
        {"setRenderDrawColor", [] { return setRenderDrawColor(nullptr, 1, 2, 3, 4); }},
        {"renderFillRect", [] { return renderFillRect(nullptr, 0, 0, 4, 4, 1, 2, 3, 4); }},
        {"renderDrawRect", [] { return renderDrawRect(nullptr, 0, 0, 4, 4, 1, 2, 3, 4); }},
        {"renderDrawLine", [] { return renderDrawLine(nullptr, 0, 0, 4, 4, 1, 2, 3, 4); }},
        {"renderDrawPoint", [] { return renderDrawPoint(nullptr, 0, 0, 1, 2, 3, 4); }},
        {"renderCopy, no renderer", [&] { return renderCopy(nullptr, texture, 0, 0, 4, 4); }},
        {"renderCopy, no texture", [&] { return renderCopy(renderer, nullptr, 0, 0, 4, 4); }},
        {"renderCopyEx, no renderer", [&] { return renderCopyEx(nullptr, texture, 0, 0, 4, 4, 9.0, 2, 2, 0); }},
        {"renderCopyEx, no texture", [&] { return renderCopyEx(renderer, nullptr, 0, 0, 4, 4, 9.0, 2, 2, 0); }},
        {"renderCopyExWin, no renderer", [&] { return renderCopyExWin(window, nullptr, texture, 9.0, 2, 2, 0); }},
        {"renderCopyExWin, no texture", [&] { return renderCopyExWin(window, renderer, nullptr, 9.0, 2, 2, 0); }},
    };
    // clang-format on
    clearTo(kBackground);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // One capture per case, started before the call, so printed text is blamed on the case
        // that caused it.
        StdoutCapture out;
        EXPECT_LT(c.call(), 0);
        EXPECT_EQ(out.finish(), "");
    }
    Image image(renderer);
    // (2, 2) lies inside every destination used above with a real renderer, so an untouched pixel
    // shows that the refused copies drew nothing.
    expectPixel(image, 2, 2, kBackground);
}

// Without a window there is no size to copy over, so the call must answer -1 and leave its reason
// in SDL_GetError() before reaching SDL_RenderCopyEx. Renderer and texture are valid, which leaves
// the null window as the sole cause.
TEST_P(Drawing, WholeWindowCopyWithoutAWindowCopiesNothing)
{
    SDL_Texture *texture = quarters(8, 8);
    clearTo(kBackground);
    spy.copyExCalled = false;
    StdoutCapture out;
    EXPECT_EQ(renderCopyExWin(nullptr, renderer, texture, 0.0, 0, 0, 0), -1);
    EXPECT_EQ(out.finish(), "");
    EXPECT_STREQ(SDL_GetError(), "Invalid window");
    EXPECT_FALSE(spy.copyExCalled);
    expectPixel(Image(renderer), 0, 0, kBackground);
}

// A drawing call answers with its drawing call's status, whatever the colour
// call answered: SDL2 is made to refuse one of the two at a time.
TEST_P(Drawing, PrimitivesReturnTheDrawingCallsStatusNotTheColourCalls)
{
    // All four shapes cover (2, 2), the pixel that is read after the refused draw.
    const struct {
        const char *name;
        std::function<int()> draw;
    } calls[] = {
        {"renderFillRect", [&] { return renderFillRect(renderer, 2, 2, 6, 6, 255, 0, 0, 255); }},
        {"renderDrawRect", [&] { return renderDrawRect(renderer, 2, 2, 6, 6, 255, 0, 0, 255); }},
        {"renderDrawLine", [&] { return renderDrawLine(renderer, 2, 2, 8, 2, 255, 0, 0, 255); }},
        {"renderDrawPoint", [&] { return renderDrawPoint(renderer, 2, 2, 255, 0, 0, 255); }},
    };
    for (const auto &call : calls) {
        SCOPED_TRACE(call.name);
        clearTo(kBackground);
        // An unusual number shows that the status itself is returned, and not a fixed -1 for every
        // failure.
        spy.drawStatus = -42; // the colour goes through, the shape is refused
        EXPECT_EQ(call.draw(), -42);
        // Set back before the second half, which needs the drawing call to succeed.
        spy.drawStatus = 0;
        expectPixel(Image(renderer), 2, 2, kBackground);

        spy.failColour = true; // the colour is refused, the shape is drawn
        // Only the status is checked: with the colour refused, the shape's colour is not part of
        // what this test pins down.
        EXPECT_EQ(call.draw(), 0);
        spy.failColour = false;
    }
}

TEST_P(Drawing, PresentReachesSdlWithItsRenderer)
{
    // Zeroed here so that the count of 1 below means exactly one present from this call, neither
    // none nor two.
    spy.presentCalls = 0;
    renderPresent(renderer);
    EXPECT_EQ(spy.presentCalls, 1);
    EXPECT_EQ(spy.presented, renderer);
}

// Degenerate sizes are SDL2's to judge: the result is what SDL2 itself
// answers for the same arguments, and nothing is printed.
TEST_P(Drawing, DegenerateSizesGetSdlsOwnAnswer)
{
    SDL_Texture *texture = quarters(8, 8);
    // Each pair gives the library and SDL2 the same geometry. The expected status is asked of SDL2
    // at run time instead of being written down, so the test holds whichever answer the SDL2 in
    // use gives for an empty or negative size.
    const struct {
        const char *what;
        std::function<int()> ours, raw;
        // clang-format off
    } cases[] = {
        {"fill, zero width", [&] { return renderFillRect(renderer, 5, 5, 0, 4, 9, 9, 9, 255); },
         [&] { SDL_Rect r{5, 5, 0, 4}; return SDL_RenderFillRect(renderer, &r); }},
        {"fill, negative size", [&] { return renderFillRect(renderer, 5, 5, -4, -4, 9, 9, 9, 255); },
         [&] { SDL_Rect r{5, 5, -4, -4}; return SDL_RenderFillRect(renderer, &r); }},
        {"outline, zero height", [&] { return renderDrawRect(renderer, 5, 5, 4, 0, 9, 9, 9, 255); },
         [&] { SDL_Rect r{5, 5, 4, 0}; return SDL_RenderDrawRect(renderer, &r); }},
        {"point outside", [&] { return renderDrawPoint(renderer, -10, 999, 9, 9, 9, 255); },
         [&] { return SDL_RenderDrawPoint(renderer, -10, 999); }},
        {"copy, zero size", [&] { return renderCopy(renderer, texture, 5, 5, 0, 0); },
         [&] { SDL_Rect r{5, 5, 0, 0}; return SDL_RenderCopy(renderer, texture, nullptr, &r); }},
        {"turned copy, negative size", [&] { return renderCopyEx(renderer, texture, 5, 5, -8, -8, 45.0, 0, 0, 0); },
         [&] { SDL_Rect r{5, 5, -8, -8}; SDL_Point p{0, 0}; return SDL_RenderCopyEx(renderer, texture, nullptr, &r, 45.0, &p, SDL_FLIP_NONE); }},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StdoutCapture out;
        // C++ does not fix which of the two calls runs first, so a new case must not let one
        // depend on the other's effect. Both run under the capture.
        EXPECT_EQ(c.ours(), c.raw());
        EXPECT_EQ(out.finish(), "");
    }
}

} // namespace
