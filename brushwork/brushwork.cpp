// The accelerated 2D renderer. Each export is one SDL2 call, or a creation
// followed by its error print, with the host's ints assembled into SDL2's
// structures for the one call.
#include "brushwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Every target SDL2 makes lies well within this distance of the origin (a
// window or target texture is at most 16384 pixels a side), and SDL2 turns
// coordinates into floats, which hold every whole number up to 2^24. A
// rectangle's edge or a straight line's end beyond it is moved to it, which
// changes nothing inside any target and keeps SDL2's own sums (x + w in
// SDL_IntersectRect) far from overflow. Anything nearer goes unchanged.
constexpr long long kReach = 1 << 20;

long long inReach(long long value) { return std::clamp(value, -kReach, kReach); }

// The rectangle with its far edges computed in 64 bits, then both edges of
// each side brought within reach; a negative or zero size stays so.
SDL_Rect withinReach(int x, int y, int width, int height)
{
    const long long left = inReach(x);
    const long long top = inReach(y);
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(inReach(static_cast<long long>(x) + width) - left),
            static_cast<int>(inReach(static_cast<long long>(y) + height) - top)};
}

// A slanting line that reaches beyond kReach, as the points SDL2 itself
// would draw for it inside the viewport and no others. SDL2 2.26 steps
// along the whole line from its ends as floats, one point per pixel, before
// clipping (15.6 GB for a line 1e9 pixels long); its n-th point along the
// long axis lies floor((2 * across * n + along) / (2 * along)) pixels along
// the short one, computed here in unsigned 64 bits without overflow.
int drawFarLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2)
{
    const auto asFloat = [](int v) { return static_cast<long long>(static_cast<float>(v)); };
    const long long from[2] = {asFloat(x1), asFloat(y1)};
    const long long to[2] = {asFloat(x2), asFloat(y2)};
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    const long long size[2] = {view.w, view.h};
    const int major = std::llabs(to[0] - from[0]) >= std::llabs(to[1] - from[1]) ? 0 : 1;
    const int minor = 1 - major;
    const auto along = static_cast<unsigned long long>(std::llabs(to[major] - from[major]));
    const auto across = static_cast<unsigned long long>(std::llabs(to[minor] - from[minor]));
    const long long step[2] = {to[0] < from[0] ? -1 : 1, to[1] < from[1] ? -1 : 1};
    // The steps that land on the viewport's columns (or rows).
    const long long near = step[major] > 0 ? -from[major] : from[major] - (size[major] - 1);
    const long long first = std::max(near, 0LL);
    const long long last = std::min(near + size[major] - 1, static_cast<long long>(along));
    auto *points = static_cast<SDL_Point *>(
        SDL_malloc(sizeof(SDL_Point) * static_cast<size_t>(std::max(last - first + 1, 1LL))));
    if (points == nullptr) {
        return SDL_OutOfMemory();
    }
    int count = 0;
    for (long long n = first; n <= last; ++n) {
        const unsigned long long a = across * static_cast<unsigned long long>(n);
        const auto offset = static_cast<long long>(
            along == 0 ? 0 : a / along + (2 * (a % along) + along) / (2 * along));
        long long at[2];
        at[major] = from[major] + step[major] * n;
        at[minor] = from[minor] + step[minor] * offset;
        if (at[minor] >= 0 && at[minor] < size[minor]) {
            points[count++] = {static_cast<int>(at[0]), static_cast<int>(at[1])};
        }
    }
    const int status = SDL_RenderDrawPoints(renderer, points, count);
    SDL_free(points);
    return status;
}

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

// SDL2's software renderer draws a turned copy through surfaces it makes for
// the call, the largest the upright box around the turned destination,
// and (after 2.0.14) a stretched copy that reaches past the target through
// one of the destination's size. It zeroes them, so a destination of billions
// of pixels (17 GB for one, 4.4 GB for a turned one) takes the machine's
// memory and the process with it. Beyond this many pixels (64 MiB at four
// bytes a pixel, more than a 5K display's 14.7 million) such a copy is
// refused on that renderer, on every SDL alike; every other renderer draws
// it without such surfaces and gets it unchanged.
constexpr long long kLargestCopiedThrough = 1LL << 24;

// Whether the renderer is SDL2's software renderer.
bool software(SDL_Renderer *renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Whether a surface of that many pixels is beyond the bound on the software
// renderer. The renderer is asked only for sizes that large, so an ordinary
// copy costs a comparison here.
bool beyondSoftware(SDL_Renderer *renderer, double pixels)
{
    return pixels > static_cast<double>(kLargestCopiedThrough) && software(renderer);
}

// Whether the upright box around the destination turned by turn degrees,
// its sides rounded to whole pixels, is beyond the bound on the software
// renderer: SDL2's software renderer turns the copy into a surface of that
// box, never smaller than the destination and large even for one a pixel
// thin or of no height (a 2^20 x 0 destination turned 128 degrees asked it
// for 2 TB). No turn makes a side of the box longer than width + height, so
// an ordinary destination needs no trigonometry. A negative side counts by
// its length.
bool turnedBeyond(SDL_Renderer *renderer, const SDL_Rect &dest, double turn)
{
    const double w = std::fabs(static_cast<double>(dest.w));
    const double h = std::fabs(static_cast<double>(dest.h));
    if ((w + h) * (w + h) <= static_cast<double>(kLargestCopiedThrough)) {
        return false;
    }
    constexpr double kPi = 3.14159265358979323846;
    const double c = std::fabs(std::cos(turn * kPi / 180.0));
    const double s = std::fabs(std::sin(turn * kPi / 180.0));
    return beyondSoftware(renderer, std::round(w * c + h * s) * std::round(w * s + h * c));
}

int refuseLarge()
{
    return SDL_SetError("Destination of more than %lld pixels on the software renderer",
                        kLargestCopiedThrough);
}

// Whether a copy of the whole texture into dest is beyond the bound on the
// software renderer: stretched, larger than the bound, and reaching past the
// target while showing some of itself in it, the copies that renderer draws
// through a surface of the destination's size. One wholly outside, or of no
// size, draws nothing and answers 0 there, and still does.
bool stretchedBeyond(SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Rect &dest)
{
    if (dest.w <= 0 || dest.h <= 0 ||
        !beyondSoftware(renderer, static_cast<double>(dest.w) * static_cast<double>(dest.h))) {
        return false;
    }
    int width = 0;
    int height = 0;
    int outWidth = 0;
    int outHeight = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight) != 0) {
        return false;
    }
    const long long right = static_cast<long long>(dest.x) + dest.w;
    const long long bottom = static_cast<long long>(dest.y) + dest.h;
    const bool stretched = dest.w != width || dest.h != height;
    const bool shows = dest.x < outWidth && dest.y < outHeight && right > 0 && bottom > 0;
    const bool inside = dest.x >= 0 && dest.y >= 0 && right <= outWidth && bottom <= outHeight;
    return stretched && shows && !inside;
}

// SDL2's rotation code takes a quarter turn by (int)(angle / 90), which has
// no value from 2^31 quarter turns on: there every SDL measured (2.0.14 to
// sdl2-compat) draws a quarter turn by trigonometry instead, a pixel too
// large, and whole turns lose their plain copy, while the GL renderer's
// float radians overflow to nothing by 1e300. Nearer, SDL2 draws the angle
// soundly and gets it as given.
constexpr double kFarthestTurn = 90.0 * 2147483648.0;

// On SDL2's software renderer a turned copy's destination, its turned box
// and its centre go through int sums (x + width, the box's left edge plus
// its width, the destination's corner plus the centre) that pass INT_MAX
// far out, and it then writes out of bounds (measured on 2.0.14, 2.26 and
// 2.32: a mirrored copy 2000 pixels wide, once its left edge as a float plus
// its width passes INT_MAX by more than the target's width; 2.26: a 1 x 1
// copy turned about a centre 2^31 pixels away). Every such value within
// 2^30 of the origin keeps each sum and difference of two of them within
// int, on every SDL; a copy reaching farther, where nothing of it can show
// in any target, is refused there.
constexpr double kFarthestCopied = 1 << 30;

// Whether a point of the copy, or the destination turned by turn degrees
// about its centre, reaches kFarthestCopied on the software renderer. No
// corner of the turned destination lies farther from the centre than the
// sum of the centre's offset and the destination's sides, so an ordinary
// copy needs no trigonometry.
bool turnedFar(SDL_Renderer *renderer, const SDL_Rect &dest, double turn, SDL_Point centre)
{
    const auto far = [](double value) { return std::fabs(value) >= kFarthestCopied; };
    const double px = static_cast<double>(dest.x) + centre.x;
    const double py = static_cast<double>(dest.y) + centre.y;
    const double reach =
        std::fabs(static_cast<double>(centre.x)) + std::fabs(static_cast<double>(centre.y)) +
        std::fabs(static_cast<double>(dest.w)) + std::fabs(static_cast<double>(dest.h));
    if (!far(std::fabs(px) + reach) && !far(std::fabs(py) + reach)) {
        return false;
    }
    constexpr double kPi = 3.14159265358979323846;
    const double c = std::cos(turn * kPi / 180.0);
    const double s = std::sin(turn * kPi / 180.0);
    bool reaches = far(px) || far(py);
    for (const double x : {static_cast<double>(dest.x), static_cast<double>(dest.x) + dest.w}) {
        for (const double y : {static_cast<double>(dest.y), static_cast<double>(dest.y) + dest.h}) {
            reaches = reaches || far(x) || far(y) || far(px + (x - px) * c - (y - py) * s) ||
                      far(py + (x - px) * s + (y - py) * c);
        }
    }
    return reaches && software(renderer);
}

// A turned copy of the whole texture. The angle goes to SDL2 as given below
// kFarthestTurn, and as its remainder after whole turns from there (fmod is
// exact: the same turn). A NaN or infinite angle names no turn (SDL2's
// software renderer writes out of bounds on a NaN) and is refused, with
// SDL2's own words for a bad argument.
int copyTurned(SDL_Renderer *renderer, SDL_Texture *texture, const SDL_Rect &dest, double angle,
               int centreX, int centreY, int flip)
{
    if (!std::isfinite(angle)) {
        return SDL_SetError("Parameter '%s' is invalid", "angle");
    }
    const double turn = std::fabs(angle) < kFarthestTurn ? angle : std::fmod(angle, 360.0);
    const SDL_Point centre{centreX, centreY};
    if (turnedFar(renderer, dest, turn, centre)) {
        return SDL_SetError("Turned copy reaching %.0f pixels from the origin on the software "
                            "renderer",
                            kFarthestCopied);
    }
    if (turnedBeyond(renderer, dest, turn)) {
        return refuseLarge();
    }
    return SDL_RenderCopyEx(renderer, texture, nullptr, &dest, turn, &centre, asFlip(flip));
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
    const SDL_Rect rect = withinReach(x, y, width, height);
    return SDL_RenderFillRect(renderer, &rect);
}

int renderDrawRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green,
                   int blue, int alpha)
{
    useColour(renderer, red, green, blue, alpha);
    const SDL_Rect rect = withinReach(x, y, width, height);
    return SDL_RenderDrawRect(renderer, &rect);
}

int renderDrawLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2, int red, int green,
                   int blue, int alpha)
{
    useColour(renderer, red, green, blue, alpha);
    const bool near =
        std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2)}) <= kReach;
    if (!near && x1 != x2 && y1 != y2) {
        return drawFarLine(renderer, x1, y1, x2, y2);
    }
    // Within reach this changes nothing; a straight line keeps its pixels
    // inside any target with its ends brought within reach.
    return SDL_RenderDrawLine(renderer, static_cast<int>(inReach(x1)),
                              static_cast<int>(inReach(y1)), static_cast<int>(inReach(x2)),
                              static_cast<int>(inReach(y2)));
}

int renderDrawPoint(SDL_Renderer *renderer, int x, int y, int red, int green, int blue, int alpha)
{
    useColour(renderer, red, green, blue, alpha);
    return SDL_RenderDrawPoint(renderer, x, y);
}

int renderCopy(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height)
{
    const SDL_Rect dest{x, y, width, height};
    if (stretchedBeyond(renderer, texture, dest)) {
        return refuseLarge();
    }
    return SDL_RenderCopy(renderer, texture, nullptr, &dest);
}

int renderCopyEx(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height,
                 double angle, int centreX, int centreY, int flip)
{
    return copyTurned(renderer, texture, {x, y, width, height}, angle, centreX, centreY, flip);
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
    return copyTurned(renderer, texture, {0, 0, width, height}, angle, centreX, centreY, flip);
}
