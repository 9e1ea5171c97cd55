// libFuzzer reads each input as a host's sequence of calls into the four
// libraries: windows, renderers, textures of any size, targets (NULL among
// them), every primitive and copy with extreme ints and doubles, pushed
// events of every type, and the clock with delays of a few milliseconds.
// Built with AddressSanitizer and UBSan, any fault in the libraries, or in
// SDL2 on what they pass on, ends the run with a report.
//
// The harness keeps to the rules the headers give a host: handles are used
// only while alive (closeWin() ends them all), a surface is freed by its
// maker. What it passes beyond that is anything at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

namespace {

constexpr int kInts[] = {0,          1,       -1,         2,          7,          63,
                         64,         255,     256,        16384,      16385,      32767,
                         65536,      1 << 20, 1 << 24,    1000000000, -(1 << 20), 2147483000,
                         2147483647, INT_MIN, INT_MIN + 1};
constexpr double kAngles[] = {0.0,     90.0,     -90.0, 359.999,  360.0,    720.25,
                              3e9,     -3e9,     1e15,  1e300,    -1e300,   5e-324,
                              DBL_MAX, -DBL_MAX, NAN,   INFINITY, -INFINITY};
constexpr Uint32 kEventTypes[] = {SDL_QUIT,
                                  SDL_APP_TERMINATING,
                                  SDL_APP_LOWMEMORY,
                                  SDL_APP_WILLENTERBACKGROUND,
                                  SDL_APP_DIDENTERBACKGROUND,
                                  SDL_APP_WILLENTERFOREGROUND,
                                  SDL_APP_DIDENTERFOREGROUND,
                                  SDL_LOCALECHANGED,
                                  SDL_DISPLAYEVENT,
                                  SDL_WINDOWEVENT,
                                  SDL_SYSWMEVENT,
                                  SDL_KEYDOWN,
                                  SDL_KEYUP,
                                  SDL_TEXTEDITING,
                                  SDL_TEXTINPUT,
                                  SDL_KEYMAPCHANGED,
                                  SDL_TEXTEDITING_EXT,
                                  SDL_MOUSEMOTION,
                                  SDL_MOUSEBUTTONDOWN,
                                  SDL_MOUSEBUTTONUP,
                                  SDL_MOUSEWHEEL,
                                  SDL_JOYAXISMOTION,
                                  SDL_JOYBALLMOTION,
                                  SDL_JOYHATMOTION,
                                  SDL_JOYBUTTONDOWN,
                                  SDL_JOYBUTTONUP,
                                  SDL_JOYDEVICEADDED,
                                  SDL_JOYDEVICEREMOVED,
                                  SDL_JOYBATTERYUPDATED,
                                  SDL_CONTROLLERAXISMOTION,
                                  SDL_CONTROLLERBUTTONDOWN,
                                  SDL_CONTROLLERBUTTONUP,
                                  SDL_CONTROLLERDEVICEADDED,
                                  SDL_CONTROLLERDEVICEREMOVED,
                                  SDL_CONTROLLERDEVICEREMAPPED,
                                  SDL_CONTROLLERTOUCHPADDOWN,
                                  SDL_CONTROLLERTOUCHPADMOTION,
                                  SDL_CONTROLLERTOUCHPADUP,
                                  SDL_CONTROLLERSENSORUPDATE,
                                  SDL_FINGERDOWN,
                                  SDL_FINGERUP,
                                  SDL_FINGERMOTION,
                                  SDL_DOLLARGESTURE,
                                  SDL_DOLLARRECORD,
                                  SDL_MULTIGESTURE,
                                  SDL_CLIPBOARDUPDATE,
                                  SDL_DROPFILE,
                                  SDL_DROPTEXT,
                                  SDL_DROPBEGIN,
                                  SDL_DROPCOMPLETE,
                                  SDL_AUDIODEVICEADDED,
                                  SDL_AUDIODEVICEREMOVED,
                                  SDL_SENSORUPDATE,
                                  SDL_RENDER_TARGETS_RESET,
                                  SDL_RENDER_DEVICE_RESET,
                                  SDL_USEREVENT,
                                  SDL_USEREVENT + 1,
                                  SDL_LASTEVENT - 1,
                                  SDL_FIRSTEVENT,
                                  0x7FFF};

struct Texture {
    SDL_Texture *texture;
    SDL_Renderer *owner;
};

class Session {
public:
    explicit Session(FuzzedDataProvider &in) : in_(in) {}
    ~Session() { end(); }
    void step();

private:
    // An int: mostly small, often one of the extremes, sometimes any.
    int anyInt()
    {
        switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0: return in_.ConsumeIntegralInRange(-100, 100);
        case 1: return in_.PickValueInArray(kInts);
        case 2: return -(in_.PickValueInArray(kInts) / 2) + in_.ConsumeIntegralInRange(-2, 2);
        default: return in_.ConsumeIntegral<int>();
        }
    }
    double anyAngle()
    {
        return in_.ConsumeBool() ? in_.PickValueInArray(kAngles)
                                 : in_.ConsumeFloatingPoint<double>();
    }
    // A window size: small, or one that SDL2 refuses.
    int windowSide()
    {
        static constexpr int refused[] = {0, -1, INT_MIN, INT_MAX, 16385, 1 << 20};
        return in_.ConsumeBool() ? in_.ConsumeIntegralInRange(1, 300)
                                 : in_.PickValueInArray(refused);
    }
    // A side of a copy's destination: ordinary ones, and ones whose
    // destinations pass the 16,777,216 pixels beyond which a copy that
    // SDL2's software renderer would draw through a surface of the
    // destination's size is refused.
    int copySide()
    {
        return in_.ConsumeBool()
                   ? in_.ConsumeIntegralInRange(-4096, 4096)
                   : in_.PickValueInArray({0, -1, INT_MIN, INT_MAX, 1, 2, 5000, 1 << 20});
    }
    template <typename T>
    T pick(const std::vector<T> &alive, T none)
    {
        if (alive.empty() || in_.ConsumeIntegralInRange(0, 7) == 0) {
            return none;
        }
        return alive[in_.ConsumeIntegralInRange<size_t>(0, alive.size() - 1)];
    }
    SDL_Window *window() { return pick<SDL_Window *>(windows_, nullptr); }
    SDL_Renderer *renderer() { return pick<SDL_Renderer *>(renderers_, nullptr); }
    SDL_Texture *texture() { return pick<Texture>(textures_, Texture{nullptr, nullptr}).texture; }
    SDL_Surface *surface() { return pick<SDL_Surface *>(surfaces_, nullptr); }
    EveRecord *holder() { return pick<EveRecord *>(holders_, nullptr); }
    void keepTexture(SDL_Texture *made, SDL_Renderer *owner)
    {
        if (made != nullptr) {
            textures_.push_back({made, owner});
        }
    }
    void pushEvent();
    void end();

    FuzzedDataProvider &in_;
    std::vector<SDL_Window *> windows_;
    std::vector<SDL_Renderer *> renderers_;
    std::vector<Texture> textures_;
    std::vector<SDL_Surface *> surfaces_;
    std::vector<EveRecord *> holders_;
};

void Session::pushEvent()
{
    SDL_Event event;
    const std::vector<Uint8> bytes = in_.ConsumeBytes<Uint8>(sizeof event);
    SDL_memset(&event, 0, sizeof event);
    SDL_memcpy(&event, bytes.data(), bytes.size());
    event.type = in_.PickValueInArray(kEventTypes);
    // What SDL2 itself reads through when it queues an event; other
    // pointers in an event are the host's, never followed.
    static SDL_SysWMmsg message;
    switch (event.type) {
    case SDL_SYSWMEVENT: event.syswm.msg = &message; break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: event.drop.file = nullptr; break;
    case SDL_TEXTEDITING_EXT: event.editExt.text = nullptr; break;
    default: break;
    }
    static_cast<void>(SDL_PushEvent(&event));
}

void Session::step()
{
    const int call = in_.ConsumeIntegralInRange(0, 27);
    switch (call) {
    case 0: {
        const std::string title = in_.ConsumeRandomLengthString(16);
        SDL_Window *made = createWin(title.c_str(), anyInt(), anyInt(), windowSide(), windowSide(),
                                     in_.ConsumeIntegralInRange(0, 1) == 0 ? 0 : anyInt());
        if (made != nullptr) {
            windows_.push_back(made);
        }
        break;
    }
    case 1: {
        // Every SDL handle ends here; the surfaces the harness made remain.
        // closeWin() destroys the closed window's renderer itself; those of
        // other windows go first, as a host's would (SDL2 2.26 keeps them
        // allocated otherwise, and the run's memory would grow).
        SDL_Window *closed = window();
        for (SDL_Renderer *r : renderers_) {
            if (closed == nullptr || SDL_RenderGetWindow(r) != closed) {
                freeRender(r);
            }
        }
        closeWin(closed);
        windows_.clear();
        renderers_.clear();
        textures_.clear();
        break;
    }
    case 2:
        if (SDL_Renderer *made = createRenderer(window())) {
            renderers_.push_back(made);
        }
        break;
    case 3: {
        SDL_Renderer *gone = renderer();
        freeRender(gone);
        if (gone != nullptr) {
            renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), gone),
                             renderers_.end());
            textures_.erase(std::remove_if(textures_.begin(), textures_.end(),
                                           [gone](const Texture &t) { return t.owner == gone; }),
                            textures_.end());
        }
        break;
    }
    case 4: {
        SDL_Renderer *owner = renderer();
        keepTexture(createTargetTexture(window(), owner), owner);
        break;
    }
    case 5: {
        SDL_Renderer *owner = renderer();
        keepTexture(createTextureFromSur(owner, surface()), owner);
        break;
    }
    case 6: {
        // Any side up to 512, or one SDL2 refuses, in any of a few formats,
        // filled opaque: SDL2 blends a transparent texel without writing
        // the target, and a copy of a surface left transparent would never
        // write where it lands.
        static constexpr Uint32 formats[] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB24,
                                             SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_RGB565};
        const int w = in_.ConsumeBool() ? in_.ConsumeIntegralInRange(1, 512) : anyInt();
        const int h = in_.ConsumeBool() ? in_.ConsumeIntegralInRange(1, 512) : anyInt();
        const Uint32 format = in_.PickValueInArray(formats);
        if (SDL_Surface *made = w > 0 && h > 0 && w <= 4096 && h <= 4096
                                    ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format)
                                    : nullptr) {
            static_cast<void>(SDL_FillRect(
                made, nullptr, SDL_MapRGBA(made->format, Uint8(w), Uint8(h), 200, 255)));
            surfaces_.push_back(made);
        }
        break;
    }
    case 7: static_cast<void>(setRenderTarget(renderer(), texture())); break;
    case 8: static_cast<void>(resetRenderTarget(renderer())); break;
    case 9: static_cast<void>(renderClear(renderer())); break;
    case 10: renderPresent(renderer()); break;
    case 11:
        static_cast<void>(setRenderDrawColor(renderer(), anyInt(), anyInt(), anyInt(), anyInt()));
        break;
    case 12:
    case 13:
    case 14: {
        using Primitive = int (*)(SDL_Renderer *, int, int, int, int, int, int, int, int);
        static constexpr Primitive shapes[] = {renderFillRect, renderDrawRect, renderDrawLine};
        static_cast<void>(shapes[call - 12](renderer(), anyInt(), anyInt(), anyInt(), anyInt(),
                                            anyInt(), anyInt(), anyInt(), anyInt()));
        break;
    }
    case 15:
        static_cast<void>(renderDrawPoint(renderer(), anyInt(), anyInt(), anyInt(), anyInt(),
                                          anyInt(), anyInt()));
        break;
    case 16:
        static_cast<void>(
            renderCopy(renderer(), texture(), anyInt(), anyInt(), copySide(), copySide()));
        break;
    case 17:
        static_cast<void>(renderCopyEx(renderer(), texture(), anyInt(), anyInt(), copySide(),
                                       copySide(), anyAngle(), anyInt(), anyInt(), anyInt()));
        break;
    case 18:
        static_cast<void>(renderCopyExWin(window(), renderer(), texture(), anyAngle(), anyInt(),
                                          anyInt(), anyInt()));
        break;
    case 19: {
        // The window's own surface belongs to it; only drawn into and shown.
        SDL_Window *of = window();
        if (SDL_Surface *own = getWinSur(of)) {
            static_cast<void>(SDL_FillRect(own, nullptr, in_.ConsumeIntegral<Uint32>()));
        }
        static_cast<void>(updateWinSur(of));
        break;
    }
    case 20:
        if (!surfaces_.empty()) {
            SDL_FreeSurface(surfaces_.back());
            surfaces_.pop_back();
        }
        break;
    case 21:
        if (EveRecord *made = newEve()) {
            holders_.push_back(made);
        }
        break;
    case 22: {
        EveRecord *gone = holder();
        freeEve(gone);
        holders_.erase(std::remove(holders_.begin(), holders_.end(), gone), holders_.end());
        break;
    }
    case 23: pushEvent(); break;
    case 24: {
        EveRecord *of = holder();
        static_cast<void>(eveType(of));
        static_cast<void>(keyEveCode(of));
        static_cast<void>(mouseEveCode(of));
        break;
    }
    case 25: static_cast<void>(getTicks() + getSecondsTicks()); break;
    case 26: delayWin(in_.ConsumeIntegralInRange<Uint32>(0, 2)); break;
    default: static_cast<void>(sdl_init()); break;
    }
}

// The process goes on to the next input from where a host would leave it:
// holders and surfaces freed, SDL2 shut down by closeWin().
void Session::end()
{
    for (EveRecord *h : holders_) {
        freeEve(h);
    }
    holders_.clear();
    for (SDL_Renderer *r : renderers_) {
        freeRender(r);
    }
    renderers_.clear();
    textures_.clear();
    closeWin(windows_.empty() ? nullptr : windows_.front());
    windows_.clear();
    for (SDL_Surface *s : surfaces_) {
        SDL_FreeSurface(s);
    }
    surfaces_.clear();
}

} // namespace

// What the libraries print on failure (SDL2's reasons) would drown the
// fuzzer's own output on standard error.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return std::freopen("/dev/null", "w", stdout) != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    Session session(in);
    for (int calls = 0; calls < 200 && in.remaining_bytes() > 0; ++calls) {
        session.step();
    }
    return 0;
}
