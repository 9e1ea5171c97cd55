// Start-up, windows and shutdown, each scenario in a fresh process, with
// every call that glasspane makes into SDL2 traced on its way through.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "fresh.h"
#include "glasspane.h"
#include "interpose.h"
#include "refusal.h"
#include "which_sdl.h"

// ---- SDL2 seen from the library's side -------------------------------------
// These definitions take the library's calls; each traces them and forwards
// to the real SDL2.

extern "C" int SDL_Init(Uint32 flags)
{
    trace("SDL_Init 0x%x", flags);
    return real<int (*)(Uint32)>("SDL_Init")(flags);
}
INTERPOSE(SDL_Init);

extern "C" void SDL_Quit(void)
{
    trace("SDL_Quit");
    real<void (*)(void)>("SDL_Quit")();
}
INTERPOSE(SDL_Quit);

extern "C" SDL_Window *SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags)
{
    trace("SDL_CreateWindow %s %d %d %d %d 0x%x", title ? title : "(null)", x, y, w, h, flags);
    if (title != nullptr && std::strcmp(title, FLATSDL_REFUSED_TITLE) == 0) {
        SDL_SetError("%s", FLATSDL_REFUSED_TEXT);
        return nullptr;
    }
    return real<SDL_Window *(*)(const char *, int, int, int, int, Uint32)>("SDL_CreateWindow")(
        title, x, y, w, h, flags);
}
INTERPOSE(SDL_CreateWindow);

extern "C" void SDL_DestroyWindow(SDL_Window *window)
{
    trace("SDL_DestroyWindow %s", SDL_GetWindowTitle(window));
    real<void (*)(SDL_Window *)>("SDL_DestroyWindow")(window);
}
INTERPOSE(SDL_DestroyWindow);

#ifndef _WIN32
// atexit() lives inside each library and registers through __cxa_atexit.
extern "C" int __cxa_atexit(void (*fn)(void *), void *arg, void *dso)
{
    if (reinterpret_cast<void (*)(void)>(fn) == &SDL_Quit) {
        trace("atexit SDL_Quit flag %d", sdl_initialized);
    }
    return real<int (*)(void (*)(void *), void *, void *)>("__cxa_atexit")(fn, arg, dso);
}
// The registration, as the trace shows it: the flag is set before it.
static const std::string registered = "atexit SDL_Quit flag 1\n";
#else
// mingw's DLL runtime keeps its at-exit table inside the DLL and imports
// nothing for it, so the registration itself cannot be seen here; what it
// does can: SDL_Quit once at exit.
static const std::string registered;
#endif

static const char *shown(const void *handle) { return handle != nullptr ? "handle" : "null"; }

// ---- Start-up ----------------------------------------------------------------

SCENARIO(start_twice)
{
    trace("flag %d", sdl_initialized);
    const bool first = sdl_init();
    trace("sdl_init %d flag %d", first, sdl_initialized);
    const bool second = sdl_init();
    trace("sdl_init %d flag %d", second, sdl_initialized);
    trace("exit");
}

TEST(StartUp, StartsOnceAndRegistersQuitOnceAtExit)
{
    const Outcome run = runFresh("start_twice");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.trace,
              "flag 0\n"
              "SDL_Init 0x20\n" +
                  registered +
                  "sdl_init 1 flag 1\n"
                  "sdl_init 1 flag 1\n" // no SDL2 call the second time
                  "exit\n"
                  "SDL_Quit\n"); // the registered shutdown
}

SCENARIO(start_fails)
{
    const bool first = sdl_init();
    trace("sdl_init %d flag %d", first, sdl_initialized);
    trace("error %s", SDL_GetError());
    // Still in the stdio buffer: the library never flushes.
    trace("stdout bytes %ld", static_cast<long>(lseek(1, 0, SEEK_END)));
    const bool again = sdl_init();
    trace("sdl_init %d flag %d", again, sdl_initialized);
    SDL_Window *window = createWin("never", 0, 0, 64, 48, 0);
    trace("createWin %s flag %d", shown(window), sdl_initialized);
    trace("exit");
}

TEST(StartUp, FailurePrintsSdlErrorWithoutNewlineAndRetriesNextTime)
{
    const Outcome run = runFresh("start_fails", {{"SDL_VIDEODRIVER", "nosuchdriver"}});
    const std::string error = "nosuchdriver not available";
    EXPECT_EQ(run.exitCode, 0);
    const std::string expected = "SDL_Init 0x20\n"
                                 "sdl_init 0 flag 0\n"
                                 "error " +
                                 error + "\n" +
                                 "stdout bytes 0\n"
                                 "SDL_Init 0x20\n" // the next call tries again
                                 "sdl_init 0 flag 0\n"
                                 "SDL_Init 0x20\n"         // createWin tries too, and stops there:
                                 "createWin null flag 0\n" // no SDL_CreateWindow, no atexit
                                 "exit\n";                 // and no SDL_Quit at exit
    EXPECT_EQ(run.trace, expected);
    // Three prints, one each, back to back on one line.
    EXPECT_EQ(run.out, error + error + error);
}

// ---- Windows -----------------------------------------------------------------

SCENARIO(window_flags_and_positions)
{
    struct {
        int x, y, width, height, fullscreen;
    } const cases[] = {
        {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_UNDEFINED, 64, 48, 0},
        {-5, 7, 33, 21, 1},
        {SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_CENTERED, 32, 16, -1},
        {0, 0, 8, 8, 2},
    };
    for (const auto &c : cases) {
        SDL_Window *window = createWin("w", c.x, c.y, c.width, c.height, c.fullscreen);
        trace("createWin %s", shown(window));
    }
}

TEST(Windows, FlagsPositionsAndSizesReachSdlUnchanged)
{
    const Outcome run = runFresh("window_flags_and_positions");
    EXPECT_EQ(run.out, "");
    // SDL_Init and the registration once for all four windows; 0 gives
    // SDL_WINDOW_SHOWN (4) alone, any other value SDL_WINDOW_FULLSCREEN (1) alone.
    EXPECT_EQ(run.trace, "SDL_Init 0x20\n" + registered +
                             "SDL_CreateWindow w 805240832 536805376 64 48 0x4\n"
                             "createWin handle\n"
                             "SDL_CreateWindow w -5 7 33 21 0x1\n"
                             "createWin handle\n"
                             "SDL_CreateWindow w 536805376 805240832 32 16 0x1\n"
                             "createWin handle\n"
                             "SDL_CreateWindow w 0 0 8 8 0x1\n"
                             "createWin handle\n"
                             "SDL_Quit\n");
}

SCENARIO(two_windows)
{
    SDL_Window *first = createWin("first", 0, 0, 64, 48, 0);
    SDL_Window *second = createWin("second", 70, 0, 64, 48, 0);
    trace("distinct %d live %s %s", first != second, SDL_GetWindowTitle(first),
          SDL_GetWindowTitle(second));
}

TEST(Windows, TwoWindowsShareOneStartUp)
{
    const Outcome run = runFresh("two_windows");
    EXPECT_EQ(run.trace, "SDL_Init 0x20\n" + registered +
                             "SDL_CreateWindow first 0 0 64 48 0x4\n"
                             "SDL_CreateWindow second 70 0 64 48 0x4\n"
                             "distinct 1 live first second\n"
                             "SDL_Quit\n");
}

SCENARIO(window_refused)
{
    SDL_Window *refused = createWin(FLATSDL_REFUSED_TITLE, 0, 0, 200, 100, 0);
    trace("createWin %s flag %d", shown(refused), sdl_initialized);
    SDL_Window *window = createWin("after", 0, 0, 64, 48, 0);
    trace("createWin %s", shown(window));
}

TEST(Windows, RefusedWindowPrintsErrorWithNewlineAndSdlStaysUp)
{
    const Outcome run = runFresh("window_refused");
    EXPECT_EQ(run.out, FLATSDL_REFUSED_TEXT STDOUT_NEWLINE);
    EXPECT_EQ(run.trace,
              "SDL_Init 0x20\n" + registered +
                  "SDL_CreateWindow refused 0 0 200 100 0x4\n"
                  "createWin null flag 1\n"
                  "SDL_CreateWindow after 0 0 64 48 0x4\n" // straight to SDL2
                  "createWin handle\n"
                  "SDL_Quit\n");
}

SCENARIO(window_surface)
{
    SDL_Window *window = createWin("surface", 0, 0, 16, 8, 0);
    SDL_Surface *surface = getWinSur(window);
    trace("getWinSur %s same %d", shown(surface), surface == SDL_GetWindowSurface(window));
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
    trace("updateWinSur %d", updateWinSur(window));
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32 *>(surface->pixels)[3], surface->format, &r, &g, &b);
    trace("pixel %02x%02x%02x size %dx%d", r, g, b, surface->w, surface->h);
    trace("getWinSur(NULL) %s", shown(getWinSur(nullptr)));
    trace("updateWinSur(NULL) negative %d", updateWinSur(nullptr) < 0);
}

TEST(Windows, SurfaceIsTheWindowsOwnAndFailuresPrintNothing)
{
    const Outcome run = runFresh("window_surface");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.trace, "SDL_Init 0x20\n" + registered +
                             "SDL_CreateWindow surface 0 0 16 8 0x4\n"
                             "getWinSur handle same 1\n"
                             "updateWinSur 0\n"
                             "pixel 123456 size 16x8\n"
                             "getWinSur(NULL) null\n"
                             "updateWinSur(NULL) negative 1\n"
                             "SDL_Quit\n");
}

// What the window shows: SDL2's dummy driver writes each frame that reaches
// the window to SDL_window<id>-<n>.bmp when SDL_VIDEO_DUMMY_SAVE_FRAMES is
// set, in the working folder (here a new one of the scenario's own).
SCENARIO(surface_reaches_the_window)
{
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("flatsdl-frames-" + std::to_string(SDL_GetTicks()) + "-" +
                                     std::to_string(reinterpret_cast<uintptr_t>(&folder)));
    fs::create_directories(folder);
    fs::current_path(folder);
    SDL_Window *window = createWin("shown", 0, 0, 16, 8, 0);
    SDL_Surface *surface = getWinSur(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x12, 0x34, 0x56));
    const int before =
        static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    trace("updateWinSur %d", updateWinSur(window));
    int frames = 0;
    for (const auto &entry : fs::directory_iterator(folder)) {
        SDL_Surface *frame = SDL_LoadBMP(entry.path().string().c_str());
        if (frame == nullptr) {
            continue;
        }
        frames++;
        Uint8 r, g, b;
        SDL_Surface *rgb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB888, 0);
        SDL_GetRGB(static_cast<Uint32 *>(rgb->pixels)[3], rgb->format, &r, &g, &b);
        trace("frame %dx%d pixel %02x%02x%02x", frame->w, frame->h, r, g, b);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(frame);
    }
    trace("frames before %d after %d", before, frames);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
}

TEST(Windows, UpdatingTheSurfaceShowsItOnTheWindow)
{
    const Outcome run =
        runFresh("surface_reaches_the_window",
                 {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"}});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.trace, "SDL_Init 0x20\n" + registered +
                             "SDL_CreateWindow shown 0 0 16 8 0x4\n"
                             "updateWinSur 0\n"
                             "frame 16x8 pixel 123456\n"
                             "frames before 0 after 1\n"
                             "SDL_Quit\n");
}

// ---- Shutdown ----------------------------------------------------------------

SCENARIO(close_then_reopen)
{
    SDL_Window *window = createWin("doomed", 0, 0, 64, 48, 0);
    closeWin(window);
    trace("closed flag %d video %d", sdl_initialized, SDL_WasInit(SDL_INIT_VIDEO) != 0);
    trace("sdl_init %d video %d", sdl_init(), SDL_WasInit(SDL_INIT_VIDEO) != 0);
    SDL_Window *again = createWin("again", 0, 0, 64, 48, 0);
    trace("createWin %s video %d", shown(again), SDL_WasInit(SDL_INIT_VIDEO) != 0);
}

// A closed window counts as "no size" only while SDL2 is down, and the next
// createWin starts SDL2's video again before SDL2 judges the window: also
// when it refuses one (2.0.14 and 2.26 refuse INT_MAX wide; 2.30 and later
// make it, clamped). From then on the closed handle is freed memory.
SCENARIO(close_then_refused_window)
{
    closeWin(createWin("doomed", 0, 0, 64, 48, 0));
    trace("closed video %d", SDL_WasInit(SDL_INIT_VIDEO) != 0);
    SDL_Window *wide = createWin("wide", 0, 0, INT_MAX, 10, 0);
    trace("wide %s video %d", shown(wide), SDL_WasInit(SDL_INIT_VIDEO) != 0);
}

TEST(Shutdown, ANextCreateWinRestartsVideoWhateverItReturns)
{
    const Outcome run = runFresh("close_then_refused_window");
    const bool refused = !sdlAtLeast(2, 30, 0);
    EXPECT_NE(run.trace.find("closed video 0\n"), std::string::npos) << run.trace;
    EXPECT_NE(run.trace.find(refused ? "wide null video 1\n" : "wide handle video 1\n"),
              std::string::npos)
        << run.trace;
}

TEST(Shutdown, DestroysThenQuitsAndLaterCallsSkipSdlInit)
{
    const Outcome run = runFresh("close_then_reopen");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.trace,
              "SDL_Init 0x20\n" + registered +
                  "SDL_CreateWindow doomed 0 0 64 48 0x4\n"
                  "SDL_DestroyWindow doomed\n"             // the window first,
                  "SDL_Quit\n"                             // then all of SDL2
                  "closed flag 1 video 0\n"                // the flag is never cleared
                  "sdl_init 1 video 0\n"                   // true, though SDL2 is down
                  "SDL_CreateWindow again 0 0 64 48 0x4\n" // no SDL_Init, no second atexit
                  "createWin handle video 1\n"             // SDL2 restarted video by itself
                  "SDL_Quit\n");                           // the one registration still runs
}
