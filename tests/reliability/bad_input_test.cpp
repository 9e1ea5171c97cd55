// Every export against bad input, then a correct frame: each call gives the
// result its contract names (a null handle with SDL2's text printed, SDL2's
// negative status, -1), prints nothing where nothing should be printed, and
// leaves the process able to draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "brushwork.h"
#include "capture.h"
#include "clockwork.h"
#include "fresh.h"
#include "glasspane.h"
#include "inputwell.h"
#include "portable.h"
#include "which_sdl.h"

namespace {

// What a call must answer.
enum class Expect {
    // The SDL text must open the output; anything may follow it, such as a newline.
    NullAndPrint, // a null handle, with SDL_GetError() printed
    Negative,     // SDL2's negative status, nothing printed
    MinusOne,     // -1, nothing printed
    Handle,       // a live handle: SDL2 accepts it, nothing printed
    // Accepts 0 or any negative number. Calls that return nothing report 0 from their lambda, and
    // a null handle also counts as 0, so these rows mainly check that the call returns and stays
    // silent.
    SdlsAnswer,   // whatever status SDL2 gives these arguments, nothing printed
};

// One row of the table. The call is stored, not made, so that check can clear SDL2's error and
// start capturing output just before it runs.
struct Case {
    const char *what;
    std::function<intptr_t()>
        call; // a status, or a handle as a number (intptr_t: long is 32 bits on Windows)
    Expect expect;
};

// Angles that are not finite, for the two calls that rotate a copy.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Turns a handle into a number so that handles and statuses fit one result type: null becomes 0
// and a live handle something else.
intptr_t h(const void *handle) { return reinterpret_cast<intptr_t>(handle); }

// A window that was made is destroyed again; a refused one is left alone,
// so that SDL's text of the refusal stays for the check.
intptr_t madeAndGone(SDL_Window *window)
{
    // The number is taken while the window still exists; afterwards it is only compared with 0,
    // never turned back into a pointer.
    const intptr_t result = h(window);
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    return result;
}

// Runs one case with its output captured, then holds the result and the printed text against the
// row's expectation. A mismatch is recorded without stopping, so the remaining cases still run.
void check(const Case &c)
{
    SCOPED_TRACE(c.what);
    // SDL2 keeps its last error until it is replaced or cleared. Without this, text left by an
    // earlier case could be taken for this call's own.
    SDL_ClearError();
    StdoutCapture out;
    const intptr_t result = c.call();
    // The capture ends before the first EXPECT, so what is compared is the call's output alone and
    // any failure message goes to the real stdout.
    const std::string printed = out.finish();
    switch (c.expect) {
    case Expect::NullAndPrint:
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(printed.empty());
        // rfind with position 0 can match only at the start, which makes this a "starts with"
        // test. SDL_GetError still holds the call's text because no SDL2 call that could fail has
        // been made since.
        EXPECT_EQ(printed.rfind(SDL_GetError(), 0), 0u) << printed;
        break;
    case Expect::Negative:
        // Any negative status will do here, while MinusOne asks for exactly -1.
        EXPECT_LT(result, 0);
        EXPECT_EQ(printed, "");
        break;
    case Expect::MinusOne:
        EXPECT_EQ(result, -1);
        EXPECT_EQ(printed, "");
        break;
    case Expect::Handle:
        EXPECT_NE(result, 0);
        EXPECT_EQ(printed, "");
        break;
    case Expect::SdlsAnswer:
        // Both success (0) and refusal (negative) pass; a positive number is neither.
        EXPECT_LE(result, 0);
        EXPECT_EQ(printed, "");
        break;
    }
}

// A correct frame after all that: cleared, a rectangle, read back.
void expectACorrectFrame(SDL_Renderer *renderer)
{
    // A case may have left another target or draw colour behind, as the setRenderTarget and
    // setRenderDrawColor rows try to, so the frame sets both itself instead of relying on the
    // state it finds. A failed ASSERT leaves only this function, and the caller's loop goes on.
    ASSERT_EQ(resetRenderTarget(renderer), 0);
    ASSERT_EQ(setRenderDrawColor(renderer, 0, 0, 0, 255), 0);
    ASSERT_EQ(renderClear(renderer), 0);
    ASSERT_EQ(renderFillRect(renderer, 4, 4, 8, 8, 0, 255, 0, 255), 0);
    Uint32 inside = 0, outside = 0;
    // The rectangle covers 4 to 11 in both directions, so (6, 6) lies inside it and (20, 20)
    // outside, on the cleared background.
    SDL_Rect in{6, 6, 1, 1}, off{20, 20, 1, 1};
    // The last argument is the pitch: one pixel of four bytes makes a row. ABGR8888 keeps alpha in
    // the top byte and red in the lowest, so opaque green reads as 0xff00ff00 and opaque black as
    // 0xff000000.
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &in, SDL_PIXELFORMAT_ABGR8888, &inside, 4), 0);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &off, SDL_PIXELFORMAT_ABGR8888, &outside, 4), 0);
    EXPECT_EQ(inside, 0xff00ff00u);
    EXPECT_EQ(outside, 0xff000000u);
    // Presented only after the pixels are read, since SDL2 does not promise to keep the back
    // buffer's contents past a present.
    renderPresent(renderer);
}

// All cases share one window, renderer and set of textures, so damage done by one call shows up in
// the frame drawn after it. The lambdas hold plain copies of these pointers, so the objects have
// to outlive the loop.
TEST(BadInput, EveryExportAnswersByValueAndDrawingGoesOn)
{
    // Both variables must be set before SDL2 starts and the renderer is made, as that is when they
    // are read. The dummy driver needs no display and the software renderer no graphics hardware.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ASSERT_TRUE(sdl_init());
    SDL_Window *window = createWin("bad input", 0, 0, 64, 48, 0);
    ASSERT_NE(window, nullptr);
    SDL_Renderer *renderer = createRenderer(window);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture *target = createTargetTexture(window, renderer);
    // Gives the copy cases a small 4 by 4 source. The texture made from it is static, not a
    // target, which is why SDL2 refuses it in the setRenderTarget case.
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture *fixed = createTextureFromSur(renderer, surface);
    EveRecord *eve = newEve();
    // A null here would turn rows meant to test one bad argument into tests of a null one.
    ASSERT_TRUE(target && fixed && eve);
    SDL_Renderer *R = renderer;
    SDL_Texture *T = target;
    SDL_Window *W = window;

    // SDL2 refuses a window larger than 16384 a side; 2.30 and later make it
    // that size instead.
    const Expect oversize = sdlAtLeast(2, 30, 0) ? Expect::Handle : Expect::NullAndPrint;

    // clang-format off
    const Case cases[] = {
        // glasspane
        {"createWin, null title", [] { SDL_Window *w = createWin(nullptr, 0, 0, 8, 8, 0); intptr_t r = h(w); SDL_DestroyWindow(w); return r; }, Expect::Handle},
        {"createWin, title not UTF-8", [] { SDL_Window *w = createWin("\xff\xfe\xc3(", 0, 0, 8, 8, 0); intptr_t r = h(w); SDL_DestroyWindow(w); return r; }, Expect::Handle},
        {"createWin, special positions", [] { SDL_Window *w = createWin("p", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_UNDEFINED, 8, 8, 0); intptr_t r = h(w); SDL_DestroyWindow(w); return r; }, Expect::Handle},
        {"createWin, too wide", [] { return madeAndGone(createWin("w", 0, 0, 16385, 8, 0)); }, oversize},
        {"createWin, INT_MAX tall", [] { return madeAndGone(createWin("w", 0, 0, 8, std::numeric_limits<int>::max(), 0)); }, oversize},
        {"getWinSur, null window", [] { return h(getWinSur(nullptr)); }, Expect::SdlsAnswer},
        {"updateWinSur, null window", [] { return intptr_t{updateWinSur(nullptr)}; }, Expect::Negative},
        // brushwork: creation
        {"createRenderer, null window", [] { return h(createRenderer(nullptr)); }, Expect::NullAndPrint},
        {"createTargetTexture, null window", [R] { return h(createTargetTexture(nullptr, R)); }, Expect::NullAndPrint},
        {"createTargetTexture, null renderer", [W] { return h(createTargetTexture(W, nullptr)); }, Expect::NullAndPrint},
        {"createTargetTexture, both null", [] { return h(createTargetTexture(nullptr, nullptr)); }, Expect::NullAndPrint},
        {"createTextureFromSur, null surface", [R] { return h(createTextureFromSur(R, nullptr)); }, Expect::NullAndPrint},
        {"createTextureFromSur, null renderer", [surface] { return h(createTextureFromSur(nullptr, surface)); }, Expect::NullAndPrint},
        // brushwork: targets, clear, present
        {"setRenderTarget, null renderer", [T] { return intptr_t{setRenderTarget(nullptr, T)}; }, Expect::Negative},
        {"setRenderTarget, static texture", [R, fixed] { return intptr_t{setRenderTarget(R, fixed)}; }, Expect::Negative},
        {"resetRenderTarget, null renderer", [] { return intptr_t{resetRenderTarget(nullptr)}; }, Expect::Negative},
        {"renderClear, null renderer", [] { return intptr_t{renderClear(nullptr)}; }, Expect::Negative},
        {"renderPresent, null renderer", [] { renderPresent(nullptr); return intptr_t{0}; }, Expect::SdlsAnswer},
        {"freeRender, null renderer", [] { freeRender(nullptr); return intptr_t{0}; }, Expect::SdlsAnswer},
        // brushwork: primitives
        {"setRenderDrawColor, null renderer", [] { return intptr_t{setRenderDrawColor(nullptr, 1, 2, 3, 4)}; }, Expect::Negative},
        {"setRenderDrawColor, far outside 0..255", [R] { return intptr_t{setRenderDrawColor(R, INT32_MIN, INT32_MAX, -100000, 1 << 30)}; }, Expect::SdlsAnswer},
        {"renderFillRect, null renderer", [] { return intptr_t{renderFillRect(nullptr, 0, 0, 4, 4, 1, 2, 3, 4)}; }, Expect::Negative},
        {"renderFillRect, negative size", [R] { return intptr_t{renderFillRect(R, 10, 10, -20, -20, 1, 2, 3, 255)}; }, Expect::SdlsAnswer},
        {"renderFillRect, huge", [R] { return intptr_t{renderFillRect(R, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1, 2, 3, 255)}; }, Expect::SdlsAnswer},
        {"renderDrawRect, null renderer", [] { return intptr_t{renderDrawRect(nullptr, 0, 0, 4, 4, 1, 2, 3, 4)}; }, Expect::Negative},
        {"renderDrawRect, zero size", [R] { return intptr_t{renderDrawRect(R, 5, 5, 0, 0, 1, 2, 3, 255)}; }, Expect::SdlsAnswer},
        {"renderDrawLine, null renderer", [] { return intptr_t{renderDrawLine(nullptr, 0, 0, 4, 4, 1, 2, 3, 4)}; }, Expect::Negative},
        {"renderDrawLine, far outside", [R] { return intptr_t{renderDrawLine(R, -1000000, -5, 1000000, 99999, 1, 2, 3, 255)}; }, Expect::SdlsAnswer},
        {"renderDrawPoint, null renderer", [] { return intptr_t{renderDrawPoint(nullptr, 0, 0, 1, 2, 3, 4)}; }, Expect::Negative},
        {"renderDrawPoint, outside", [R] { return intptr_t{renderDrawPoint(R, INT32_MIN, INT32_MAX, 1, 2, 3, 4)}; }, Expect::SdlsAnswer},
        // brushwork: copies
        {"renderCopy, null renderer", [T] { return intptr_t{renderCopy(nullptr, T, 0, 0, 4, 4)}; }, Expect::Negative},
        {"renderCopy, null texture", [R] { return intptr_t{renderCopy(R, nullptr, 0, 0, 4, 4)}; }, Expect::Negative},
        {"renderCopy, negative size", [R, fixed] { return intptr_t{renderCopy(R, fixed, 0, 0, -4, -4)}; }, Expect::SdlsAnswer},
        {"renderCopyEx, null renderer", [T] { return intptr_t{renderCopyEx(nullptr, T, 0, 0, 4, 4, 0.0, 0, 0, 0)}; }, Expect::Negative},
        {"renderCopyEx, null texture", [R] { return intptr_t{renderCopyEx(R, nullptr, 0, 0, 4, 4, 0.0, 0, 0, 0)}; }, Expect::Negative},
        {"renderCopyEx, angle NaN", [R, fixed] { return intptr_t{renderCopyEx(R, fixed, 0, 0, 4, 4, kNaN, 2, 2, 0)}; }, Expect::SdlsAnswer},
        {"renderCopyEx, angle infinite", [R, fixed] { return intptr_t{renderCopyEx(R, fixed, 0, 0, 4, 4, kInf, 2, 2, 0)}; }, Expect::SdlsAnswer},
        {"renderCopyEx, angle -infinite", [R, fixed] { return intptr_t{renderCopyEx(R, fixed, 0, 0, 4, 4, -kInf, 2, 2, 0)}; }, Expect::SdlsAnswer},
        {"renderCopyEx, flip 4", [R, fixed] { return intptr_t{renderCopyEx(R, fixed, 0, 0, 4, 4, 10.0, 2, 2, 4)}; }, Expect::SdlsAnswer},
        {"renderCopyEx, flip -1", [R, fixed] { return intptr_t{renderCopyEx(R, fixed, 0, 0, 4, 4, 10.0, 2, 2, -1)}; }, Expect::SdlsAnswer},
        {"renderCopyEx, flip INT_MAX", [R, fixed] { return intptr_t{renderCopyEx(R, fixed, 0, 0, 4, 4, 10.0, 2, 2, INT32_MAX)}; }, Expect::SdlsAnswer},
        {"renderCopyEx, centre far away", [R, fixed] { return intptr_t{renderCopyEx(R, fixed, 0, 0, 4, 4, 45.0, INT32_MIN, INT32_MAX, 0)}; }, Expect::SdlsAnswer},
        {"renderCopyExWin, null window", [R, fixed] { return intptr_t{renderCopyExWin(nullptr, R, fixed, 0.0, 0, 0, 0)}; }, Expect::MinusOne},
        {"renderCopyExWin, null renderer", [W, fixed] { return intptr_t{renderCopyExWin(W, nullptr, fixed, 0.0, 0, 0, 0)}; }, Expect::Negative},
        {"renderCopyExWin, null texture", [W, R] { return intptr_t{renderCopyExWin(W, R, nullptr, 0.0, 0, 0, 0)}; }, Expect::Negative},
        {"renderCopyExWin, angle NaN, flip 9", [W, R, fixed] { return intptr_t{renderCopyExWin(W, R, fixed, kNaN, 0, 0, 9)}; }, Expect::SdlsAnswer},
        // inputwell
        {"eveType, null holder", [] { return intptr_t{eveType(nullptr)}; }, Expect::MinusOne},
        {"keyEveCode, null holder", [] { return intptr_t{keyEveCode(nullptr)}; }, Expect::MinusOne},
        {"mouseEveCode, null holder", [] { return h(mouseEveCode(nullptr)); }, Expect::SdlsAnswer},
        {"freeEve, null holder", [] { freeEve(nullptr); return intptr_t{0}; }, Expect::SdlsAnswer},
        // clockwork
        {"delayWin, 0", [] { delayWin(0); return intptr_t{0}; }, Expect::SdlsAnswer},
    };
    // clang-format on
    for (const auto &c : cases) {
        check(c);
        // Drawing after each case, not once at the end, catches the damage next to the call that
        // caused it.
        expectACorrectFrame(renderer);
    }
    // The event queue still works after all that: a pushed event comes back.
    for (int polls = 0; eveType(eve) != -1; ++polls) {
        // The windows made above queued events of their own. The queue is first in, first out, so
        // these have to be taken before the quit event can be the next answer.
        ASSERT_LT(polls, 100000) << "eveType never answered -1";
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(eveType(eve), static_cast<int>(SDL_QUIT));
    freeEve(eve);
    // The surface is captured by one of the cases, so it can go only once the loop is done.
    SDL_FreeSurface(surface);
    // target and fixed get no call of their own: SDL2 destroys a renderer's textures along with
    // it. The renderer goes before the window it draws to.
    freeRender(renderer);
    closeWin(window);
    // After closeWin, closing a null window is still only SDL2's affair.
    closeWin(nullptr);
}

} // namespace
