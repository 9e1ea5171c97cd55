// Whether SDL3 is loaded in this process, asked of the platform's loader
// without loading it (windows.h stays out of the tests' own sources: it
// defines near and far).
#include "which_sdl.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

bool sdl3Underneath()
{
#ifdef _WIN32
    return GetModuleHandleA("SDL3.dll") != nullptr;
#else
    return dlopen("libSDL3.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr;
#endif
}
