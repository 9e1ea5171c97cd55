// A window and its brushwork renderer on each of the two headless back ends,
// a spy on the SDL2 calls that matter, and pixel read-back.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

#include "brushwork.h"

// What brushwork passed to SDL2, recorded by this binary's own definitions of
// the SDL2 functions, which take the library's calls and forward them.
struct Spy {
    int rendererIndex = 0;
    Uint32 rendererFlags = 0;
    int drawBlendCalls = 0;
    bool failDrawBlend = false;
    int createTextureCalls = 0;
    Uint32 textureFormat = 0;
    int textureAccess = 0, textureWidth = 0, textureHeight = 0;
    int textureBlendCalls = 0;
    bool failTextureBlend = false;
    std::vector<int> colour; // the last draw colour set, as SDL2 got it
    bool failColour = false; // SDL_SetRenderDrawColor refuses, setting nothing
    int drawStatus = 0;      // when not 0, the four drawing calls answer this, drawing nothing
    int presentCalls = 0;
    SDL_Renderer *presented = nullptr; // the renderer SDL_RenderPresent got last
    bool copyExCalled = false;
    bool copyExSourceNull = false;
    SDL_Rect copyExDest{};
    SDL_Point copyExCentre{};
    double copyExAngle = 0;
    int copyExFlip = 0;
};
extern Spy spy;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream &operator<<(std::ostream &os, const Rgba &c);

// True when every component is within tolerance of the expected one.
bool near(const Rgba &got, const Rgba &want, int tolerance);

// The pixels of the renderer's current target, read back from SDL2.
class Image {
public:
    explicit Image(SDL_Renderer *renderer);
    Rgba at(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Uint32> pixels_;
};

struct Backend {
    const char *name;
    const char *videoDriver;
    const char *renderDriver; // nullptr: SDL2's first accelerated driver
};
const std::vector<Backend> &backends();
inline void PrintTo(const Backend &backend, std::ostream *os) { *os << backend.name; }

// SDL2 started afresh for each test on one back end, with a 64x48 window and
// its renderer made by createRenderer().
class OnBackend : public testing::TestWithParam<Backend> {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    void SetUp() override;
    void TearDown() override;
    bool software() const { return GetParam().renderDriver != nullptr; }
    // Colour tolerance: GL and SDL2's software blitter round blends apart.
    int tolerance() const { return 2; }
    // A small texture from a surface, in four coloured quarters, for copies.
    SDL_Texture *quarters(int width, int height);

    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
};

std::string backendName(const testing::TestParamInfo<Backend> &info);

// Colours of the quarters() texture: top-left, top-right, bottom-left,
// bottom-right. All differ, so any turn or mirror shows.
extern const Rgba kTopLeft, kTopRight, kBottomLeft, kBottomRight;
