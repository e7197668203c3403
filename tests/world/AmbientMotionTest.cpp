/*
 * Checks the components that pulse, drift and spin an object by stepping a test engine through
 * frames of chosen length and comparing the result with a formula of game time. The pulse tests
 * read the engine's clock, or sweep it over more than two sine periods, and look at the sprite
 * colour or local scale the component writes. The rotator tests read the component's own random
 * samples before a frame and work out the yaw that frame must give. Settings are made before the
 * first frame, so the random values are drawn with them. The last test needs a lander and
 * therefore plays a level.
 */
#include "WorldPlay.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/AlphaByTime.h"
#include "game/world/AsteroidMovement.h"
#include "game/world/ScaleByTime.h"
#include "game/world/SpriteColorByTime.h"
#include "game/world/YAxisRotator.h"
#include "game/world/ZAxisRotator.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Seconds per frame, so 50 frames make one second of game time at a time scale of one.
constexpr double kFrame = 0.02;

engine::EngineConfig RoomyFrames()
{
    engine::EngineConfig config;
    // Long frames keep all their game time, for the sampling rule at a quarter second a frame.
    config.maxFixedStepsPerFrame = 20;
    return config;
}

float Yaw(const engine::GameObject& object)
{
    // Folds a 0 to 360 angle into -180 to 180, so that a small backward turn compares with a
    // negative expectation: 350 becomes -10, while 180 itself stays.
    float yaw = object.GetTransform().LocalEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

TEST(AmbientPulseTest, AlphaSwingsBelowOneAroundTheLowerBoundAndStartsThere)
{
    support::TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Dust");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.Color = {0.3f, 0.4f, 0.5f, 1.0f};
    object.AddComponent<game::AlphaByTime>();

    // A frame of a millionth of a second makes the component write once while the sine is still
    // practically zero, which leaves the middle of the swing.
    test.RunFrames(1, 1e-6);
    EXPECT_NEAR(renderer.Color.a, 0.9f, 1e-4f) << "at t = 0";
    float lowest = 1.0f;
    float highest = 0.0f;
    // 700 frames of 0.02 s are 14 s, a little over two periods of 2 pi, so both extremes are met
    // closely enough for the 1e-3 tolerance.
    for (int i = 0; i < 700; ++i)
    {
        test.RunFrames(1, kFrame);
        lowest = std::min(lowest, renderer.Color.a);
        highest = std::max(highest, renderer.Color.a);
    }
    EXPECT_NEAR(lowest, 0.8f, 1e-3f);
    EXPECT_LE(highest, 1.0f + 1e-6f);
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    EXPECT_EQ(renderer.Color.r, 0.3f) << "only the alpha pulses";
}

TEST(AmbientPulseTest, TheGreyPulseForcesFullOpacityAndAnOffsetPutsItOutOfStep)
{
    support::TestEngine test;
    auto make = [&](float offset) -> engine::SpriteRenderer&
    {
        engine::GameObject& object = test.Engine().CreateObject("Panel");
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        // Red at quarter opacity, so a grey and opaque result can only come from the component.
        renderer.Color = {1.0f, 0.0f, 0.0f, 0.25f};
        object.AddComponent<game::SpriteColorByTime>().FrequencyOffset = offset;
        return renderer;
    };
    engine::SpriteRenderer& inStep = make(0.0f);
    // An offset of pi turns sin(t) into -sin(t). After 25 frames t is about 0.5, so the two panels
    // should show about 0.848 and 0.752.
    engine::SpriteRenderer& offset = make(3.14159265f);
    test.RunFrames(25, kFrame);
    const double t = test.Engine().GetTime().GameTime();
    EXPECT_EQ(inStep.Color.a, 1.0f);
    EXPECT_NEAR(inStep.Color.r, 0.8f + std::sin(t) * 0.1f, 1e-5);
    EXPECT_EQ(inStep.Color.r, inStep.Color.g);
    EXPECT_NEAR(offset.Color.r, 0.8f - std::sin(t) * 0.1f, 1e-5) << "half a period apart";
}

TEST(AmbientPulseTest, TheScalePulseSetsAUniformScale)
{
    support::TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Cloud");
    // Unequal axes show that the pulse replaces the scale and does not multiply it. After 40
    // frames t is about 0.8, which gives about 0.972 on all three axes.
    object.GetTransform().SetLocalScale({3.0f, 2.0f, 1.0f});
    object.AddComponent<game::ScaleByTime>();
    test.RunFrames(40, kFrame);
    const float v = 0.9f + static_cast<float>(std::sin(test.Engine().GetTime().GameTime())) * 0.1f;
    EXPECT_NEAR(object.GetTransform().LocalScale().x, v, 1e-5f);
    EXPECT_EQ(object.GetTransform().LocalScale().x, object.GetTransform().LocalScale().y);
    EXPECT_EQ(object.GetTransform().LocalScale().x, object.GetTransform().LocalScale().z);
}

TEST(AmbientMotionTest, NothingMovesWhileTheTimeScaleIsZero)
{
    support::TestEngine test(RoomyFrames());
    engine::GameObject& object = test.Engine().CreateObject("Everything");
    object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<game::AlphaByTime>();
    object.AddComponent<game::ScaleByTime>();
    object.AddComponent<game::ZAxisRotator>();
    object.AddComponent<game::YAxisRotator>();
    auto& drift = object.AddComponent<game::AsteroidMovement>();
    drift.MovementX = 2.0f;
    drift.MovementY = -1.0f;
    // Running at normal speed first means the stop is checked on components that have already
    // started and moved.
    test.RunFrames(10, kFrame);
    // A copy by value; a reference would follow the live transform and the comparisons below would
    // hold whatever happened.
    const engine::Transform before = object.GetTransform();
    const engine::Color colour = object.GetComponent<engine::SpriteRenderer>()->Color;

    test.Engine().GetTime().SetTimeScale(0.0f);
    test.RunFrames(50, kFrame);
    EXPECT_EQ(object.GetTransform().LocalPosition(), before.LocalPosition());
    EXPECT_EQ(object.GetTransform().LocalRotation(), before.LocalRotation());
    EXPECT_EQ(object.GetTransform().LocalScale(), before.LocalScale());
    EXPECT_EQ(object.GetComponent<engine::SpriteRenderer>()->Color, colour);
}

TEST(AmbientMotionTest, DriftFollowsTheObjectsOwnAxesInGameTime)
{
    support::TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Asteroid");
    object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto& drift = object.AddComponent<game::AsteroidMovement>();
    drift.MovementX = 1.0f;
    // One second at a speed of 1 is a path of 1. With the object turned 90 degrees about z, that
    // path must appear in world y and leave x at zero.
    test.RunFrames(50, kFrame);
    const engine::Vec3 moved = object.GetTransform().Position();
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 1.0f, 1e-3f) << "its own x axis points up";
}

TEST(AmbientMotionTest, TheSpinRateIsDrawnInPlusMinusThirtyAndTurnsAboutTheViewAxis)
{
    support::TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Debris");
    auto& spin = object.AddComponent<game::ZAxisRotator>();
    test.RunFrames(1, kFrame);
    EXPECT_NE(spin.RotationSpeed, 15.0f) << "the default is always replaced";
    EXPECT_LE(std::fabs(spin.RotationSpeed), 30.0f);
    test.RunFrames(49, kFrame);
    const engine::Vec3 angles = object.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
}

TEST(YAxisRotatorTest, AtAQuarterSecondAFrameEveryFrameTakesOneNewSample)
{
    support::TestEngine test(RoomyFrames());
    engine::GameObject& object = test.Engine().CreateObject("Model");
    auto& rotator = object.AddComponent<game::YAxisRotator>();
    test.RunFrames(1, 0.25);
    for (int frame = 0; frame < 5; ++frame)
    {
        // Has to be a copy, since it is compared slot by slot with the samples as they stand after
        // the frame.
        const auto before = rotator.Samples();
        test.RunFrames(1, 0.25);
        int changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            changed += before[i] != rotator.Samples()[i] ? 1 : 0;
        EXPECT_EQ(changed, 1) << "frame " << frame;
    }
    for (float sample : rotator.Samples())
        EXPECT_LE(std::fabs(sample), 5.0f);
}

TEST(YAxisRotatorTest, OverwritingSetsTheYawFromTheAverageWhileTurningAccumulates)
{
    support::TestEngine test;
    engine::GameObject& set = test.Engine().CreateObject("Set");
    auto& overwrite = set.AddComponent<game::YAxisRotator>();
    overwrite.OverwriteRotation = true;
    engine::GameObject& turned = test.Engine().CreateObject("Turned");
    // A range of zero makes every drawn sample zero, so this object must keep a yaw of exactly
    // zero.
    turned.AddComponent<game::YAxisRotator>().RandomRange = 0.0f;
    test.RunFrames(1, kFrame);

    for (int frame = 0; frame < 30; ++frame)
    {
        // Summed before the frame, because the yaw is expected from the samples held at that
        // point; one drawn during the frame counts from the next. If the 30 samples add up to 60,
        // the average is 2 and the yaw is 2 times RotationSpeed, with no frame time in it.
        float sum = 0.0f;
        for (float sample : overwrite.Samples())
            sum += sample;
        test.RunFrames(1, kFrame);
        EXPECT_NEAR(Yaw(set), sum / 30.0f * overwrite.RotationSpeed, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(Yaw(turned), 0.0f) << "samples of zero turn nothing";
}

TEST(YAxisRotatorTest, WithoutOverwritingTheYawAccumulatesTheAverageTurnOfEveryFrame)
{
    support::TestEngine test;
    engine::GameObject& object = test.Engine().CreateObject("Turned");
    auto& rotator = object.AddComponent<game::YAxisRotator>();
    rotator.RandomRange = 20.0f;
    test.RunFrames(1, kFrame);
    // The first frame may already have turned the object, so the running total begins at its
    // present yaw and not at zero.
    float expected = Yaw(object);
    for (int frame = 0; frame < 100; ++frame)
    {
        float sum = 0.0f;
        for (float sample : rotator.Samples())
            sum += sample;
        test.RunFrames(1, kFrame);
        // Unlike overwriting, the average acts as a rate here and is scaled by the frame time: an
        // average of 2 at a speed of 1 adds 0.04 degrees. The total is not folded like Yaw, so the
        // final comparison relies on a turn of less than half a circle.
        expected += sum / 30.0f * rotator.RotationSpeed * static_cast<float>(kFrame);
    }
    EXPECT_NEAR(Yaw(object), expected, 0.05f);
}

TEST(YAxisRotatorTest, StopsTheMomentTheLanderLandsOrCrashes)
{
    engine::Ref<engine::GameObject> model;
    world_test::WorldPlay play(
        [&model](engine::Engine& engine)
        {
            engine::GameObject& object = engine.CreateObject("Model");
            object.AddComponent<game::YAxisRotator>().RandomRange = 40.0f;
            model = object;
        },
        {support::MakeLevel("Turn", 5000.0f)});
    play.Play();
    play.HoldLanderFor(1.0, 5000.0f);
    const engine::Quat turning = model->GetTransform().LocalRotation();
    // Shows that the model is still turning; without this the equality after the landing would
    // also pass for a model that had stood still all along.
    play.HoldLanderFor(0.2, 5000.0f);
    EXPECT_NE(model->GetTransform().LocalRotation(), turning);

    play.Lander().IsLanded = true;
    // Read before the next frame, so even one further turn after IsLanded is set would break the
    // exact comparison.
    const engine::Quat stopped = model->GetTransform().LocalRotation();
    play.HoldLanderFor(1.0, 5000.0f);
    EXPECT_EQ(model->GetTransform().LocalRotation(), stopped) << "no return to a rest angle";
}

} // namespace
