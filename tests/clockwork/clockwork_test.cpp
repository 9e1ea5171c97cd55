// The clock, with SDL2's tick count held at chosen values and its delay
// recorded instead of slept.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "clockwork.h"
#include "interpose.h"

namespace {
// Answers SDL_GetTicks and SDL_Delay in SDL's place, so the tests can choose the time and see each
// delay asked for. While heldTicks has a value every reading returns it; otherwise the real clock
// answers, so tests that set it reset it at their end. The other two variables only accumulate,
// and a test clears them before relying on them.
std::optional<Uint32> heldTicks;
int tickReads = 0;
std::vector<Uint32> delays;
} // namespace

extern "C" Uint32 SDL_GetTicks(void)
{
    ++tickReads;
    if (heldTicks) {
        return *heldTicks;
    }
    return real<Uint32 (*)(void)>("SDL_GetTicks")();
}
INTERPOSE(SDL_GetTicks);

extern "C" void SDL_Delay(Uint32 ms) { delays.push_back(ms); }
INTERPOSE(SDL_Delay);

namespace {

TEST(Clock, SecondsAreTheUnsignedTickCountDividedByAThousand)
{
    // A multiplication by 0.001 would give 9 ms as 0.009000000000000001.
    ASSERT_NE(9 * 0.001, 0.009);
    const struct {
        Uint32 ticks;
        double seconds;
    } cases[] = {
        {0, 0.0},
        {9, 0.009},
        {1234, 1.234},
        {2147483648u, 2147483.648}, // past 2^31: still positive
        {4294967295u, 4294967.295},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ticks);
        heldTicks = c.ticks;
        EXPECT_EQ(getTicks(), c.ticks);
        // Zeroed here because getTicks() above has read the clock too.
        tickReads = 0;
        // Exact equality holds because one division rounds to the double nearest the true
        // quotient, as the literal does.
        EXPECT_EQ(getSecondsTicks(), c.seconds);
        EXPECT_EQ(tickReads, 1) << "one reading of SDL2's clock per call";
    }
    heldTicks.reset();
}

TEST(Clock, TicksAreReadAfreshAtEveryCall)
{
    heldTicks = 100;
    EXPECT_EQ(getTicks(), 100u);
    heldTicks = 101;
    EXPECT_EQ(getTicks(), 101u);
    EXPECT_EQ(getSecondsTicks(), 0.101);
    heldTicks.reset();
}

TEST(Clock, DelayReachesSdlUnchanged)
{
    delays.clear();
    for (Uint32 ms : {0u, 1u, 16u, 2147483648u, 4294967295u}) {
        delayWin(ms);
    }
    EXPECT_EQ(delays, (std::vector<Uint32>{0u, 1u, 16u, 2147483648u, 4294967295u}));
}

} // namespace
