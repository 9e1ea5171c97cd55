/* Says which SDL the libraries got in this process: the version that
 * SDL_GetVersion reports, the file it came from, and whether SDL3 is
 * underneath (sdl2-compat implements SDL2 on SDL3 and loads libSDL3.so.0).
 *
 * With FLATSDL_EXPECT_SDL set (e.g. "2.0.14", or "2.32.54 over SDL3"), it
 * fails unless that is what loaded, so a run meant for one SDL cannot pass
 * on another that the loader found first. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "glasspane.h"

int main(void)
{
    /* Start video through the library, so that whatever sdl2-compat loads
     * lazily is loaded by now. */
    if (!sdl_init()) {
        printf("\n");
    }
    SDL_version version;
    SDL_GetVersion(&version);
    Dl_info where;
    const char *file = "?";
    if (dladdr(dlsym(RTLD_DEFAULT, "SDL_GetVersion"), &where) != 0 && where.dli_fname != NULL) {
        file = where.dli_fname;
    }
    char seen[64];
    int length =
        snprintf(seen, sizeof seen, "%d.%d.%d", version.major, version.minor, version.patch);
    void *sdl3 = dlopen("libSDL3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (sdl3 != NULL) {
        /* SDL3's SDL_GetVersion returns major * 1000000 + minor * 1000 + micro. */
        int (*sdl3Version)(void);
        *(void **)&sdl3Version = dlsym(sdl3, "SDL_GetVersion"); /* POSIX's idiom */
        const int v = sdl3Version != NULL ? sdl3Version() : 0;
        snprintf(seen + length, sizeof seen - (size_t)length, " over SDL3 %d.%d.%d", v / 1000000,
                 v / 1000 % 1000, v % 1000);
    }
    printf("SDL %s, from %s\n", seen, file);

    const char *expected = getenv("FLATSDL_EXPECT_SDL");
    if (expected != NULL && expected[0] != '\0' && strcmp(expected, seen) != 0) {
        printf("expected SDL %s\n", expected);
        return 1;
    }
    return 0;
}
