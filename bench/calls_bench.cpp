// Each family of calls through the libraries beside the raw SDL2 sequence it
// stands for, on SDL2's software renderer and on the offscreen GL renderer,
// and a whole frame of 1,000 primitives and 100 copies both ways.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "brushwork.h"
#include "clockwork.h"
#include "inputwell.h"

namespace {

// The values double as benchmark arguments: registration passes them to Arg or ArgsProduct, and
// each body reads its own back through state.range(0).
enum Backend { Software = 0, OffscreenGL = 1 };

// SDL2 started on one back end for the length of one benchmark.
struct Session {
    // Every step here runs before the caller's timed loop, so start-up never counts. The
    // environment has to be set before SDL_Init and the renderer's creation, which is when SDL2
    // reads it to choose drivers.
    explicit Session(int backend)
    {
        // The final 1 overwrites a value already set, whether inherited from the shell or left by
        // the previous Session in this process.
        setenv("SDL_VIDEODRIVER", backend == Software ? "dummy" : "offscreen", 1);
        if (backend == Software) {
            setenv("SDL_RENDER_DRIVER", "software", 1);
        } else {
            // Environment changes outlive a Session, so without this a GL run after a software run
            // would still get the software renderer.
            unsetenv("SDL_RENDER_DRIVER");
        }
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 256, 256, SDL_WINDOW_SHOWN);
        renderer = createRenderer(window);
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
        // A null rectangle fills the whole surface. In ABGR8888 the value 0xff8040c0 is alpha 255,
        // blue 128, green 64 and red 192, so the sprite is opaque.
        SDL_FillRect(s, nullptr, 0xff8040c0);
        texture = createTextureFromSur(renderer, s);
        SDL_FreeSurface(s);
        eve = newEve();
        SDL_Event e;
        // Creating the window can queue events; draining them lets the PollEmpty pair start from
        // an empty queue.
        while (SDL_PollEvent(&e)) {
        }
    }
    // Teardown runs opposite to construction: the renderer goes before its window, and SDL_Quit
    // comes last. The texture has no call of its own because it is released with its renderer.
    ~Session()
    {
        freeEve(eve);
        freeRender(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;
    EveRecord *eve = nullptr;
};

void backendLabel(benchmark::State &state)
{
    state.SetLabel(state.range(0) == Software ? "software" : "offscreen-gl");
}

void FillRect_ours(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // DoNotOptimize makes the result count as used, so the compiler cannot drop it as dead.
        benchmark::DoNotOptimize(renderFillRect(s.renderer, 3, 3, 8, 8, 200, 100, 50, 128));
    }
    backendLabel(state);
}

void FillRect_raw(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The colour is set inside the loop because renderFillRect takes one on every call; moving
        // it out would make the two sides unequal.
        SDL_SetRenderDrawColor(s.renderer, 200, 100, 50, 128);
        const SDL_Rect r{3, 3, 8, 8};
        benchmark::DoNotOptimize(SDL_RenderFillRect(s.renderer, &r));
    }
    backendLabel(state);
}

void Copy_ours(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderCopy(s.renderer, s.texture, 5, 5, 16, 16));
    }
    backendLabel(state);
}

void Copy_raw(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const SDL_Rect d{5, 5, 16, 16};
        benchmark::DoNotOptimize(SDL_RenderCopy(s.renderer, s.texture, nullptr, &d));
    }
    backendLabel(state);
}

void CopyEx_ours(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The turn is 30 degrees about (8, 8), the middle of the 16x16 copy, and the last 1 equals
        // SDL_FLIP_HORIZONTAL in the raw twin.
        benchmark::DoNotOptimize(renderCopyEx(s.renderer, s.texture, 5, 5, 16, 16, 30.0, 8, 8, 1));
    }
    backendLabel(state);
}

void CopyEx_raw(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const SDL_Rect d{5, 5, 16, 16};
        const SDL_Point c{8, 8};
        benchmark::DoNotOptimize(
            SDL_RenderCopyEx(s.renderer, s.texture, nullptr, &d, 30.0, &c, SDL_FLIP_HORIZONTAL));
    }
    backendLabel(state);
}

void PollEmpty_ours(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(eveType(s.eve));
    }
    backendLabel(state);
}

void PollEmpty_raw(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    SDL_Event e;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SDL_PollEvent(&e));
    }
    backendLabel(state);
}

// No Session is started and state.range is not read, which is why the Ticks pair is registered
// without arguments.
void Ticks_ours(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(getTicks());
    }
}

void Ticks_raw(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(SDL_GetTicks());
    }
}

// A frame: clear, range(1) primitives, a tenth as many copies, present.
void Frame_ours(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    const int primitives = static_cast<int>(state.range(1));
    for (auto _ : state) {
        setRenderDrawColor(s.renderer, 0, 0, 0, 255);
        renderClear(s.renderer);
        // Positions stay within 0 to 239, so a 12-pixel square ends at 251 at most, inside the
        // 256-pixel window; the 16-pixel copies below end at 255.
        for (int i = 0; i < primitives; i++) {
            renderFillRect(s.renderer, i % 240, (i * 7) % 240, 12, 12, i & 255, 90, 200, 160);
        }
        // With 1,000 primitives this makes 100 copies, turned from 0 to 297 degrees, with every
        // odd one flipped.
        for (int i = 0; i < primitives / 10; i++) {
            renderCopyEx(s.renderer, s.texture, (i * 13) % 240, (i * 29) % 240, 16, 16, i * 3.0, 8,
                         8, i & 1);
        }
        // Presenting is timed too, since a renderer may hold draws back until then.
        renderPresent(s.renderer);
    }
    // One item is one iteration, so the reported items per second are frames per second, not
    // primitives per second.
    state.SetItemsProcessed(state.iterations());
    backendLabel(state);
}

void Frame_raw(benchmark::State &state)
{
    Session s(static_cast<int>(state.range(0)));
    const int primitives = static_cast<int>(state.range(1));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        SDL_RenderClear(s.renderer);
        for (int i = 0; i < primitives; i++) {
            SDL_SetRenderDrawColor(s.renderer, Uint8(i & 255), 90, 200, 160);
            const SDL_Rect r{i % 240, (i * 7) % 240, 12, 12};
            SDL_RenderFillRect(s.renderer, &r);
        }
        for (int i = 0; i < primitives / 10; i++) {
            const SDL_Rect d{(i * 13) % 240, (i * 29) % 240, 16, 16};
            const SDL_Point c{8, 8};
            SDL_RenderCopyEx(s.renderer, s.texture, nullptr, &d, i * 3.0, &c,
                             static_cast<SDL_RendererFlip>(i & 1));
        }
        SDL_RenderPresent(s.renderer);
    }
    state.SetItemsProcessed(state.iterations());
    backendLabel(state);
}

// The ## operator pastes the suffix, so FillRect registers FillRect_ours and FillRect_raw, each on
// both back ends. The last line omits its semicolon because the use supplies it.
#define SIDE_BY_SIDE(family)                                                                       \
    BENCHMARK(family##_ours)->Arg(Software)->Arg(OffscreenGL);                                     \
    BENCHMARK(family##_raw)->Arg(Software)->Arg(OffscreenGL)

SIDE_BY_SIDE(FillRect);
SIDE_BY_SIDE(Copy);
SIDE_BY_SIDE(CopyEx);
SIDE_BY_SIDE(PollEmpty);
BENCHMARK(Ticks_ours);
BENCHMARK(Ticks_raw);
// The product gives the pairs {0, 1000} and {1, 1000}: back end in range(0), primitive count in
// range(1).
BENCHMARK(Frame_ours)
    ->ArgsProduct({{Software, OffscreenGL}, {1000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Frame_raw)->ArgsProduct({{Software, OffscreenGL}, {1000}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
