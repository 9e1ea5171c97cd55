// The event holder on SDL2's real queue: events pushed onto it, polled back
// through the holder, and read as a host reads them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "inputwell.h"
#include "portable.h"
#include "which_sdl.h"

namespace {

// Each test starts with SDL2's video up on the offscreen driver, a 200 by 150 window, the mouse at
// a known spot, and a holder facing an empty queue. A test then pushes synthetic events, takes
// them one at a time with eveType, and reads the holder's buffer through keyEveCode and
// mouseEveCode. These reads concern the last event taken, so eveType has to come first.
class Events : public testing::Test {
protected:
    static constexpr int kMouseX = 37;
    static constexpr int kMouseY = 41;

    void SetUp() override
    {
        // SDL_Init picks the video driver, so the variable has to be set before it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("inputwell", 0, 0, 200, 150, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr);
        // Gives SDL2's mouse state a known position (through a motion event).
        SDL_WarpMouseInWindow(window, kMouseX, kMouseY);
        holder = newEve();
        ASSERT_NE(holder, nullptr);
        // Creating the window and warping the mouse queue events of their own. Left there, they
        // would come out ahead of a test's events and upset the counts from pending().
        drain();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT in SetUp, when the window or holder may still
        // be null.
        freeEve(holder);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // SDL2 ends each poll cycle with one empty answer, so the queue is empty
    // only when two polls in a row find nothing. SDL2 queues at most 65535
    // events: a poll that never ends is a fault, named, not a hang.
    void drain()
    {
        int polls = 0;
        for (int empty = 0; empty < 2; ++polls) {
            ASSERT_LT(polls, 100000) << "eveType never answered -1 twice in a row";
            // Any event resets the count: the answers -1, SDL_KEYDOWN, -1, -1 give 1, 0, 1, 2, and
            // the loop ends after four polls.
            empty = eveType(holder) == -1 ? empty + 1 : 0;
        }
    }
    // SDL_PushEvent returns 0 for a filtered event and a negative number on error, so only 1 means
    // it was queued. The event is taken by value because SDL2 stamps the time into what it is
    // given, and the callers' events are const or temporary.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static int pending()
    {
        // With a null array, SDL_PEEKEVENT only counts the queued events and removes none.
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    SDL_Window *window = nullptr;
    EveRecord *holder = nullptr;
};

// The scancode is a plain int so that a test can pass a value with no enumerator, such as 0x1E3.
SDL_Event key(Uint32 type, SDL_Keycode sym, int scancode)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    return e;
}

// Serves both SDL_TEXTINPUT and SDL_TEXTEDITING, whose text starts at the same offset in the event
// union. The copy stops one byte short of the array, and the zeroed event supplies the terminator.
SDL_Event text(Uint32 type, const char *chars)
{
    SDL_Event e{};
    e.type = type;
    std::strncpy(e.text.text, chars, sizeof e.text.text - 1);
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // x shares its bytes with a key event's keysym.sym. A nonzero value here means that -1 from
    // keyEveCode must come from checking the event's type, not from reading an empty field.
    e.button.x = 5;
    return e;
}

SDL_Event with(Uint32 type, const std::function<void(SDL_Event &)> &fill)
{
    SDL_Event e{};
    e.type = type;
    fill(e);
    return e;
}

// Bytes 8 to 11 of a text event's text, as the host's native int.
int textBytes8to11(const char *chars)
{
    // In the union these four bytes lie where a key event keeps keysym.sym, which is why
    // keyEveCode gives them for text events. The string needs at least 12 bytes; "abcdefghijklmn"
    // gives the bytes of "ijkl".
    int value;
    std::memcpy(&value, chars + 8, 4);
    return value;
}

TEST_F(Events, EachEventTypeGivesItsTypeKeyCodeAndButtonByte)
{
    const Uint32 user = SDL_RegisterEvents(1);
    const struct {
        const char *what;
        SDL_Event event;
        int keyCode;
        // The byte at button.button's offset, whatever the event's type. Other events keep other
        // data there: the scancode's low byte (0x1E3 gives 0xE3), the fifth character of a text,
        // the low byte of a motion's button state (1 | 4 = 5), of a wheel's x, or of a window
        // event's data1 (0x102 gives 2).
        int button;
        // clang-format off
    } cases[] = {
        {"key down", key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), SDLK_a, SDL_SCANCODE_A},
        {"key up", key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
        {"key down, scancode past a byte", key(SDL_KEYDOWN, SDLK_RIGHT, 0x1E3), SDLK_RIGHT, 0xE3},
        {"text input", text(SDL_TEXTINPUT, "abcdefghijklmn"), textBytes8to11("abcdefghijklmn"), 'e'},
        {"text editing", text(SDL_TEXTEDITING, "0123456789AB"), textBytes8to11("0123456789AB"), '4'},
        {"extended text editing", with(SDL_TEXTEDITING_EXT, [](SDL_Event &e) { e.key.keysym.sym = 77; }), -1, 0},
        {"keymap changed", with(SDL_KEYMAPCHANGED, [](SDL_Event &e) { e.key.keysym.sym = 0x1234; }), 0x1234, 0},
        {"mouse motion, left and right held", with(SDL_MOUSEMOTION, [](SDL_Event &e) { e.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_RMASK; }), -1, 5},
        {"button down, left", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), -1, 1},
        {"button down, middle", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), -1, 2},
        {"button down, right", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), -1, 3},
        {"button down, X1", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1), -1, 4},
        {"button down, X2", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2), -1, 5},
        {"button up, right", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), -1, 3},
        {"wheel, x -1: the byte is unsigned", with(SDL_MOUSEWHEEL, [](SDL_Event &e) { e.wheel.x = -1; }), -1, 255},
        {"quit", with(SDL_QUIT, [](SDL_Event &) {}), -1, 0},
        {"window", with(SDL_WINDOWEVENT, [](SDL_Event &e) { e.window.event = SDL_WINDOWEVENT_MOVED; e.window.data1 = 0x102; }), -1, 2},
        {"user", with(user, [](SDL_Event &e) { e.user.data1 = reinterpret_cast<void *>(0xAB); }), -1, 0xAB},
    };
    // clang-format on
    // Synthetic pushes that sdl2-compat over SDL3 mishandles on its way into
    // SDL3's queue and back, skipped there only, from the sdl2-compat version
    // that does so (real input works, as the X11 test shows); the library
    // sees none of these events there.
    struct Mishandled {
        // 0 stands for every version, since the test below is "at least".
        int since; // the sdl2-compat version, as SDL_GetVersion reports it
        const char *why;
    };
    // Looked up by the text in what, so a case renamed above must be renamed here too or it will
    // no longer be skipped.
    const std::map<std::string, Mishandled> overSdl3 = {
        {"text input", {0, "SDL_PushEvent crashes converting a synthetic SDL_TEXTINPUT"}},
        {"text editing", {0, "SDL_PollEvent crashes converting a synthetic SDL_TEXTEDITING"}},
        {"extended text editing", {0, "SDL_PushEvent drops a synthetic SDL_TEXTEDITING_EXT"}},
        {"key down, scancode past a byte", {0, "an unassigned scancode comes back as 0"}},
        {"wheel, x -1: the byte is unsigned",
         {SDL_VERSIONNUM(2, 32, 56), "a pushed SDL_MOUSEWHEEL comes back with x = y = 0 "
                                     "(sdl2-compat 2.32.56 and later)"}},
    };
    const bool sdl3 = sdl3Underneath();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto mishandled = overSdl3.find(c.what);
        if (sdl3 && mishandled != overSdl3.end() && sdlVersion() >= mishandled->second.since) {
            std::printf("not pushed over SDL3 (%s): %s\n", c.what, mishandled->second.why);
            // Skipping before the push leaves the queue empty for the next case.
            continue;
        }
        push(c.event);
        EXPECT_EQ(eveType(holder), static_cast<int>(c.event.type));
        EXPECT_EQ(keyEveCode(holder), c.keyCode);
        EXPECT_EQ(keyEveCode(holder), c.keyCode) << "reading again does not poll";
        EXPECT_EQ(mouseEveCode(holder), holder);
        EXPECT_EQ(holder->button, c.button);
        // The position comes from SDL2's mouse state, not from the event: the button events carry
        // x = 5, yet the holder shows 37.
        EXPECT_EQ(holder->x, kMouseX);
        EXPECT_EQ(holder->y, kMouseY);
        EXPECT_EQ(eveType(holder), -1) << "one event per poll";
    }
}

TEST_F(Events, OnePollTakesOneEventInQueueOrder)
{
    push(key(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q));
    push(key(SDL_KEYUP, SDLK_q, SDL_SCANCODE_Q));
    push(with(SDL_QUIT, [](SDL_Event &) {}));
    EXPECT_EQ(eveType(holder), SDL_KEYDOWN);
    // Three were pushed and one poll taken, so two must remain.
    EXPECT_EQ(pending(), 2);
    EXPECT_EQ(keyEveCode(holder), SDLK_q);
    EXPECT_EQ(eveType(holder), SDL_KEYUP);
    EXPECT_EQ(keyEveCode(holder), SDLK_q) << "the matching key up gives the same code";
    EXPECT_EQ(eveType(holder), SDL_QUIT);
    EXPECT_EQ(keyEveCode(holder), -1);
    EXPECT_EQ(eveType(holder), -1);
}

TEST_F(Events, NewHolderIsClearedAndReadsAreDefinedBeforeTheFirstEvent)
{
    EveRecord *fresh = newEve();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->event, nullptr);
    EXPECT_EQ(fresh->x, 0);
    EXPECT_EQ(fresh->y, 0);
    EXPECT_EQ(fresh->button, 0);
    // Type 0 lies outside the keyboard range, hence the -1 from keyEveCode below. The fields are
    // checked before mouseEveCode is called, because that call overwrites them.
    EXPECT_EQ(fresh->event->type, 0u);
    EXPECT_EQ(keyEveCode(fresh), -1);
    EXPECT_EQ(mouseEveCode(fresh)->button, 0);
    freeEve(fresh);
}

TEST_F(Events, EmptyQueueAnswersMinusOneAndLeavesTheFieldsAlone)
{
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE));
    ASSERT_EQ(eveType(holder), SDL_MOUSEBUTTONDOWN);
    mouseEveCode(holder);
    SDL_WarpMouseInWindow(window, 90, 91); // moves SDL2's mouse, queues a motion
    // This takes the queued motion into the holder's buffer, so the checks below show that polling
    // alone does not touch x, y or button.
    drain();
    EXPECT_EQ(eveType(holder), -1);
    EXPECT_EQ(holder->x, kMouseX);
    EXPECT_EQ(holder->y, kMouseY);
    EXPECT_EQ(holder->button, SDL_BUTTON_MIDDLE);
    mouseEveCode(holder);
    EXPECT_EQ(holder->x, 90) << "only mouseEveCode reloads the position";
    EXPECT_EQ(holder->y, 91);
}

TEST_F(Events, ReadsAfterTheQueueIsDrainedUseTheBufferAsSdlLeftIt)
{
    push(key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z));
    ASSERT_EQ(eveType(holder), SDL_KEYDOWN);
    ASSERT_EQ(eveType(holder), -1);
    // A poll that finds nothing may still have written to the buffer, depending on SDL2, so the
    // expected answers are worked out from a copy of what is there now.
    const SDL_Event left = *holder->event;
    // The range takes in key down, key up, text editing, text input and keymap changed.
    // SDL_TEXTEDITING_EXT comes just after it and so gives -1.
    const int expected =
        (left.type >= SDL_KEYDOWN && left.type <= SDL_KEYMAPCHANGED) ? left.key.keysym.sym : -1;
    EXPECT_EQ(keyEveCode(holder), expected);
    EXPECT_EQ(mouseEveCode(holder)->button, left.button.button);
}

TEST_F(Events, NullHolderReportsNothingAndIsHarmless)
{
    // One waiting event lets the count at the end reveal a poll made despite the null holder.
    push(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
    EXPECT_EQ(eveType(nullptr), -1);
    EXPECT_EQ(keyEveCode(nullptr), -1);
    EXPECT_EQ(mouseEveCode(nullptr), nullptr);
    freeEve(nullptr);
    EXPECT_EQ(pending(), 1) << "nothing was taken from the queue";
}

TEST_F(Events, HolderWithoutBufferNeverPollsAndLeavesTheQueueAlone)
{
    // As newEve leaves it when only the buffer cannot be allocated.
    auto *bare = static_cast<EveRecord *>(std::malloc(sizeof(EveRecord)));
    *bare = EveRecord{nullptr, 7, 8, 9};
    push(key(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B));
    // SDL_PollEvent with a null event reports a waiting event without removing it, so handing it
    // the missing buffer would find the same event on every round and a host's loop would never
    // end.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(eveType(bare), -1);
        EXPECT_EQ(keyEveCode(bare), -1);
    }
    EXPECT_EQ(pending(), 1);
    EXPECT_EQ(mouseEveCode(bare), bare);
    EXPECT_EQ(bare->x, kMouseX);
    EXPECT_EQ(bare->y, kMouseY);
    // With no buffer to read, button becomes 0 instead of keeping its old value, while x and y are
    // still loaded from the mouse.
    EXPECT_EQ(bare->button, 0);
    freeEve(bare);
    EXPECT_EQ(eveType(holder), SDL_KEYDOWN) << "the event is still there for a real holder";
}

TEST_F(Events, HoldersShareOneQueueAndKeepTheirOwnEvents)
{
    EveRecord *other = newEve();
    push(key(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1));
    push(key(SDL_KEYDOWN, SDLK_2, SDL_SCANCODE_2));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    EXPECT_EQ(eveType(holder), SDL_KEYDOWN);
    EXPECT_EQ(eveType(other), SDL_KEYDOWN);
    EXPECT_EQ(keyEveCode(holder), SDLK_1);
    EXPECT_EQ(keyEveCode(other), SDLK_2);
    EXPECT_EQ(eveType(holder), SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(keyEveCode(other), SDLK_2) << "the other holder's buffer is its own";
    EXPECT_EQ(mouseEveCode(holder)->button, SDL_BUTTON_RIGHT);
    // The other holder's last event is a key down, so its button byte is the scancode's low byte
    // and not a mouse button.
    EXPECT_EQ(mouseEveCode(other)->button, SDL_SCANCODE_2);
    EXPECT_EQ(eveType(other), -1);
    EXPECT_EQ(eveType(holder), -1);
    freeEve(other);
}

} // namespace
