// How a test takes the libraries' calls into SDL2. The test defines the SDL2
// function itself, traces what it is given and forwards to the real one.
//
// On Linux the test program exports its definitions (ENABLE_EXPORTS), so the
// dynamic loader binds the libraries' calls to them; real() finds SDL2's own
// with dlsym(RTLD_NEXT). A DLL has no such binding by name: there each
// INTERPOSE line writes the test's function into the import table of every
// library that imports it from SDL2.dll, and real() asks SDL2.dll itself.
#pragma once

#ifdef _WIN32

// Points FROM_DLL!NAME in the import tables of the four libraries to
// REPLACEMENT; returns how many tables it changed.
int interposeImport(const char *fromDll, const char *name, void *replacement);
void *realSdlFunction(const char *name);

struct Interposer {
    Interposer(const char *fromDll, const char *name, void *replacement)
    {
        interposeImport(fromDll, name, replacement);
    }
};
#define INTERPOSE(name)                                                                            \
    static const Interposer interposer_##name { "SDL2.dll", #name, reinterpret_cast<void *>(&name) }

#else

#include <dlfcn.h>

inline void *realSdlFunction(const char *name) { return dlsym(RTLD_NEXT, name); }
#define INTERPOSE(name) static_assert(true, "bound by the dynamic loader")

#endif

// SDL2's own NAME, as a function pointer of type F.
template <typename F>
F real(const char *name)
{
    return reinterpret_cast<F>(realSdlFunction(name));
}
