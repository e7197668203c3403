#include "game/app/TapperPilot.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double kFrame = 1.0 / 60.0;

std::vector<bool> Hands(std::uint64_t seed, int frames)
{
    game::TapperPilot pilot(seed);
    pilot.BeginAttempt(10.0);
    std::vector<bool> held;
    for (int frame = 0; frame < frames; ++frame)
        held.push_back(pilot.EngineHeld(10.0 + frame * kFrame));
    return held;
}

// 0.8 s of engine in every 3 s whatever happens; where in that rhythm an attempt starts comes from the seed.
TEST(TapperPilot, FiresForAFixedShareOfEveryPeriodFromItsSeedsPhase)
{
    const int frames = static_cast<int>(30.0 / kFrame);
    for (std::uint64_t seed = 1; seed <= 5; ++seed)
    {
        SCOPED_TRACE(seed);
        const std::vector<bool> held = Hands(seed, frames);
        int on = 0;
        int taps = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            on += held[static_cast<std::size_t>(frame)] ? 1 : 0;
            taps += held[static_cast<std::size_t>(frame)] &&
                    (frame == 0 || !held[static_cast<std::size_t>(frame - 1)]);
        }
        EXPECT_NEAR(on * kFrame, 30.0 * 0.8 / 3.0, 0.9);
        EXPECT_GE(taps, 10);
        EXPECT_LE(taps, 11);
        EXPECT_EQ(held, Hands(seed, frames)) << "the same seed, the same rhythm";
    }
    EXPECT_NE(Hands(1, frames), Hands(2, frames)) << "another seed, another phase";
}

} // namespace
