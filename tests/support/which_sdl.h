// Which SDL the test process got, for the few places where SDL versions
// differ on purpose or where SDL itself mishandles what a test does. Each
// use names the SDL behaviour it steps around; no library fault may be.
#pragma once

#include <SDL.h>

// The SDL2 version that SDL_GetVersion reports, as SDL_VERSIONNUM makes it.
inline int sdlVersion()
{
    SDL_version v;
    SDL_GetVersion(&v);
    return SDL_VERSIONNUM(v.major, v.minor, v.patch);
}

inline bool sdlAtLeast(int major, int minor, int patch)
{
    return sdlVersion() >= SDL_VERSIONNUM(major, minor, patch);
}

// True under sdl2-compat, which implements SDL2's API on SDL3 and loads it.
bool sdl3Underneath();
