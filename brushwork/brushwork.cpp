// The accelerated 2D renderer. Each export is one SDL2 call, or a creation
// followed by its error print, with the host's ints assembled into SDL2's
// structures for the one call.
#include "brushwork.h"

#include <cstdio>

namespace {

// A colour component keeps its low 8 bits: 256 -> 0, -1 -> 255, 300 -> 44.
constexpr Uint8 low8(int component) { return static_cast<Uint8>(component); }

// Sets the colour for one drawing call; its status is deliberately dropped,
// since only the drawing call's status goes back to the host.
void useColour(SDL_Renderer *renderer, int red, int green, int blue, int alpha)
{
    static_cast<void>(
        SDL_SetRenderDrawColor(renderer, low8(red), low8(green), low8(blue), low8(alpha)));
}

// The flip goes to SDL2 unchanged, also outside 0..3. GCC keeps every value
// of the enum's underlying type unless -fstrict-enums is given, which this
// build never is.
SDL_RendererFlip asFlip(int flip) { return static_cast<SDL_RendererFlip>(flip); }

// The window's size, or false when it gives none. SDL_GetWindowSize leaves
// its outputs alone for a NULL or closed window (and sets the error text), so
// they start at 0, which no live window reports.
bool windowSize(SDL_Window *window, int *width, int *height)
{
    *width = 0;
    *height = 0;
    SDL_GetWindowSize(window, width, height);
    return *width > 0 && *height > 0;
}

// Selects the target. SDL2 refuses a NULL renderer with -1 and "Invalid
// renderer"; SDL3 3.2 under sdl2-compat reads through it and crashes. The
// same answer comes from here then, so the failure stays a value on every SDL.
int target(SDL_Renderer *renderer, SDL_Texture *texture)
{
    if (renderer == nullptr) {
        return SDL_SetError("Invalid renderer");
    }
    return SDL_SetRenderTarget(renderer, texture);
}

} // namespace

SDL_Renderer *createRenderer(SDL_Window *window)
{
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        std::printf("%s", SDL_GetError());
        return nullptr;
    }
    static_cast<void>(SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND));
    return renderer;
}

void freeRender(SDL_Renderer *renderer) { SDL_DestroyRenderer(renderer); }

SDL_Texture *createTargetTexture(SDL_Window *window, SDL_Renderer *renderer)
{
    int width;
    int height;
    // Without a size there is nothing sound to make; report it like any
    // refused texture, with SDL2's reason.
    if (!windowSize(window, &width, &height)) {
        std::printf("%s", SDL_GetError());
        return nullptr;
    }
    SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        std::printf("%s", SDL_GetError());
        return nullptr;
    }
    static_cast<void>(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND));
    return texture;
}

SDL_Texture *createTextureFromSur(SDL_Renderer *renderer, SDL_Surface *surface)
{
    SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        std::printf("%s", SDL_GetError());
    }
    return texture;
}

int setRenderTarget(SDL_Renderer *renderer, SDL_Texture *texture)
{
    return target(renderer, texture);
}

int resetRenderTarget(SDL_Renderer *renderer) { return target(renderer, nullptr); }

int renderClear(SDL_Renderer *renderer) { return SDL_RenderClear(renderer); }

void renderPresent(SDL_Renderer *renderer) { SDL_RenderPresent(renderer); }

int setRenderDrawColor(SDL_Renderer *renderer, int red, int green, int blue, int alpha)
{
    return SDL_SetRenderDrawColor(renderer, low8(red), low8(green), low8(blue), low8(alpha));
}

int renderFillRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green,
                   int blue, int alpha)
{
    useColour(renderer, red, green, blue, alpha);
    const SDL_Rect rect{x, y, width, height};
    return SDL_RenderFillRect(renderer, &rect);
}

int renderDrawRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green,
                   int blue, int alpha)
{
    useColour(renderer, red, green, blue, alpha);
    const SDL_Rect rect{x, y, width, height};
    return SDL_RenderDrawRect(renderer, &rect);
}

int renderDrawLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2, int red, int green,
                   int blue, int alpha)
{
    useColour(renderer, red, green, blue, alpha);
    return SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
}

int renderDrawPoint(SDL_Renderer *renderer, int x, int y, int red, int green, int blue, int alpha)
{
    useColour(renderer, red, green, blue, alpha);
    return SDL_RenderDrawPoint(renderer, x, y);
}

int renderCopy(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height)
{
    const SDL_Rect dest{x, y, width, height};
    return SDL_RenderCopy(renderer, texture, nullptr, &dest);
}

int renderCopyEx(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height,
                 double angle, int centreX, int centreY, int flip)
{
    const SDL_Rect dest{x, y, width, height};
    const SDL_Point centre{centreX, centreY};
    return SDL_RenderCopyEx(renderer, texture, nullptr, &dest, angle, &centre, asFlip(flip));
}

int renderCopyExWin(SDL_Window *window, SDL_Renderer *renderer, SDL_Texture *texture, double angle,
                    int centreX, int centreY, int flip)
{
    int width;
    int height;
    // No size, no copy: SDL2 has already set its reason for SDL_GetError().
    if (!windowSize(window, &width, &height)) {
        return -1;
    }
    const SDL_Rect dest{0, 0, width, height};
    const SDL_Point centre{centreX, centreY};
    return SDL_RenderCopyEx(renderer, texture, nullptr, &dest, angle, &centre, asFlip(flip));
}
