// A host that closes its window with the renderer still alive: closeWin()
// releases the renderer and its textures with it, on every SDL. (SDL2 2.0.14
// and 2.26 themselves keep a window's renderer when the window goes, about
// 1.2 MB a round here for ever.)
#include <gtest/gtest.h>

#include <cstdio>

#include "brushwork.h"
#include "fresh.h"
#include "glasspane.h"

namespace {

long residentKib()
{
    long pages = 0, resident = -1;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = -1;
        }
        std::fclose(f);
    }
    return resident * 4;
}

SCENARIO(close_with_a_live_renderer)
{
    long settled = 0;
    for (int round = 0; round < 40; ++round) {
        SDL_Window *window = createWin("closed with its renderer", 0, 0, 640, 480, 0);
        SDL_Renderer *renderer = createRenderer(window);
        if (createTargetTexture(window, renderer) == nullptr) {
            trace("round %d: no texture", round);
        }
        closeWin(window);
        if (round == 9) {
            settled = residentKib();
        }
    }
    trace("grew %s", residentKib() - settled <= 8 * 1024 ? "little" : "by the renderers");
}

TEST(Shutdown, ClosingTheWindowReleasesItsRenderer)
{
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__) || defined(FLATSDL_UNDER_EMULATOR)
    // No /proc on Windows; AddressSanitizer's quarantine keeps freed memory
    // resident by design; under qemu the resident size is the emulator's,
    // whose translated code grows with every round.
    GTEST_SKIP() << "resident memory is not measured in this build";
#endif
    const Outcome run = runFresh("close_with_a_live_renderer",
                                 {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.trace, "grew little\n");
}

} // namespace
