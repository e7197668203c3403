#include "game/app/NovicePilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
constexpr double kFrame = 1.0 / 60.0;

game::DescentReading Falling(float height, float fallSpeed)
{
    game::DescentReading reading;
    reading.height = height;
    reading.fallSpeed = fallSpeed;
    reading.braking = 6.0f;
    reading.collisionSpeed = 4.0f;
    return reading;
}

/// The engine, frame by frame, for a lander that shows the same reading all along.
std::vector<bool> Hands(std::uint64_t seed, const game::DescentReading& reading, int frames)
{
    game::NovicePilot pilot(seed);
    std::vector<bool> held;
    for (int frame = 0; frame < frames; ++frame)
        held.push_back(pilot.EngineHeld(reading, frame * kFrame));
    return held;
}

// Just above the pad at a fall far beyond the landing limit, any pilot fires: the novice does, but only
// after its reaction time, and the same seed gives the same hands.
TEST(NovicePilotTest, FiresAtADangerousFallOnlyAfterItsReactionTimeAndRepeatsForItsSeed)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        const std::vector<bool> held = Hands(seed, Falling(3.0f, 20.0f), 60);
        int firstHeld = 0;
        while (firstHeld < 60 && !held[static_cast<std::size_t>(firstHeld)])
            ++firstHeld;
        EXPECT_GE(firstHeld * kFrame, 0.12 - 1e-9);
        EXPECT_LE(firstHeld * kFrame, 0.35 + kFrame);
        for (int frame = firstHeld; frame < 60; ++frame)
            EXPECT_TRUE(held[static_cast<std::size_t>(frame)]) << "it keeps braking";
        EXPECT_EQ(held, Hands(seed, Falling(3.0f, 20.0f), 60));
    }
}

// High in the field at a fall it judges safe, the novice still taps the engine now and then, briefly.
TEST(NovicePilotTest, TapsTheEngineNervouslyHighInTheFieldAboutEveryTwentySeconds)
{
    const int frames = static_cast<int>(600.0 / kFrame);
    const std::vector<bool> held = Hands(3, Falling(500.0f, 10.0f), frames);
    int taps = 0;
    int longest = 0;
    for (int frame = 0, run = 0; frame < frames; ++frame)
    {
        run = held[static_cast<std::size_t>(frame)] ? run + 1 : 0;
        taps += run == 1 ? 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GT(taps, 10);
    EXPECT_LT(taps, 60);
    EXPECT_LE(longest * kFrame, 0.4 + kFrame) << "a tap, not a burn";
    EXPECT_NE(held, Hands(4, Falling(500.0f, 10.0f), frames)) << "another seed, other taps";

    const std::vector<bool> low = Hands(3, Falling(100.0f, 3.0f), frames);
    EXPECT_EQ(std::count(low.begin(), low.end(), true), 0) << "no nerves below the field at a slow fall";
}

// Over the ground of a landing by hand a too fast fall gets short taps with pauses between them, not the
// engine held down, which would carry the lander up and away.
TEST(NovicePilotTest, TapsInTheLandingPhaseInsteadOfHolding)
{
    game::DescentReading reading = Falling(5.0f, 10.0f);
    reading.inLandingPhase = true;
    const std::vector<bool> held = Hands(7, reading, 600);
    int longest = 0;
    int taps = 0;
    for (std::size_t frame = 0, run = 0; frame < held.size(); ++frame)
    {
        run = held[frame] ? run + 1 : 0;
        taps += run == 1 ? 1 : 0;
        longest = std::max(longest, static_cast<int>(run));
    }
    EXPECT_GT(taps, 5);
    EXPECT_LE(longest * kFrame, 0.12 + kFrame);
}

} // namespace
