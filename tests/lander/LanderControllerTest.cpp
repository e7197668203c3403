/*
 * Exercises the lander's engine budget, forces, speed limits and its state after the end by
 * running whole physics steps. Tests set up a world with one level, hold or release the engine
 * input, step, and compare the result with values worked out from the level's settings. A velocity
 * probe reads the velocity in each step after the lander's limits but before that step's forces
 * act, so the effect of a force shows up one reading later. A step lasts 0.02 s.
 */
#include "game/lander/LanderController.h"

#include "LanderPlay.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Touch.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"

#include <gtest/gtest.h>

namespace
{
using lander_test::kStep;
using lander_test::LanderPlay;
using lander_test::StrongLevel;
using support::GameWorld;

GameWorld::Options OneLevel(game::LevelSettings level)
{
    return GameWorld::Options().WithLevels({std::move(level)});
}

/// The audio manager's looping engine sound.
const engine::AudioSource& ThrustSound()
{
    for (const engine::AudioSource* source :
         game::AudioManager::Instance()->Owner().GetComponents<engine::AudioSource>())
        if (source->Clip && source->Clip->name == "Thrust")
            return *source;
    // Thrown rather than returning null, so that a missing sound fails the test instead of being
    // dereferenced by a caller.
    throw std::logic_error("the audio manager has no thrust sound");
}

enum class ThrustInput
{
    SpaceKey,
    Touch
};

// Starts holding one kind of input; nothing here releases it, so it stays held for the rest of the
// test.
void HoldInput(LanderPlay& play, ThrustInput input)
{
    if (input == ThrustInput::SpaceKey)
        play.HoldEngine(true);
    else
        play.Engine().Input().SetTouches(
            {engine::Touch{1, {500.0f, 500.0f}, engine::Touch::Phase::Stationary}});
}

class EngineBudget : public testing::TestWithParam<ThrustInput>
{
};

TEST_P(EngineBudget, SevenSecondsOfThrustLockTheEngineForTheSecondsItTakesToRefill)
{
    LanderPlay play(OneLevel(StrongLevel()));
    game::LanderController& lander = play.Lander();
    HoldInput(play, GetParam());

    // Counts the steps in which the engine fired. The bound of 400 ends the loop if the engine
    // never locks, and the check for at most 351 then fails.
    int thrustingSteps = 0;
    bool warnedBeforeLock = false;
    while (thrustingSteps < 400)
    {
        play.Steps(1);
        if (!lander.IsThrusting)
            break;
        ++thrustingSteps;
        ASSERT_TRUE(ThrustSound().IsPlaying()) << "step " << thrustingSteps;
        // The warning covers the last 2.5 s of 7, so it begins at 4.5 s, step 225. Steps 220 and
        // 230 look at both sides of it, with 2.6 s and 2.4 s left.
        if (thrustingSteps == 220)
        {
            EXPECT_FALSE(lander.IsLosingThrust()) << "4.4 s in, the budget is above the warning time";
        }
        if (thrustingSteps == 230)
            warnedBeforeLock = lander.IsLosingThrust();
    }
    // 7 s are 350 steps; the budget is a running float sum, so the last one may fall either side of 0.
    EXPECT_GE(thrustingSteps, 350);
    EXPECT_LE(thrustingSteps, 351);
    EXPECT_TRUE(warnedBeforeLock) << "the last 2.5 s before the lock are the warning";
    EXPECT_TRUE(lander.LostThrust());
    EXPECT_FALSE(lander.IsLosingThrust()) << "a locked engine is no longer losing thrust, it has lost it";

    // Starts at 1 because the step that ended the loop above was already a locked one.
    int lockedSteps = 1;
    while (lockedSteps < 200)
    {
        play.Steps(1);
        if (lander.IsThrusting)
            break;
        ++lockedSteps;
        ASSERT_FALSE(ThrustSound().IsPlaying()) << "a locked engine is silent, locked step " << lockedSteps;
    }
    // Refilling 7 s at 4 s per second takes 1.75 s: 87.5 steps, so the engine fires again in the 89th.
    EXPECT_EQ(lockedSteps, 88) << "the input stayed held all along";
    EXPECT_EQ(play.PlayCount("EngineLock"), 1) << "the lock is heard once, when it happens";
    EXPECT_FALSE(lander.LostThrust());
    EXPECT_TRUE(ThrustSound().IsPlaying()) << "and sounds again with it";
    // Below that height the engine does not lock, so the counts would mean nothing if the lander
    // had sunk under it.
    EXPECT_GT(play.Height(), lander.ThrustLossMinimumHeight) << "the whole run was above the lock height";
}

INSTANTIATE_TEST_SUITE_P(Inputs, EngineBudget, testing::Values(ThrustInput::SpaceKey, ThrustInput::Touch));

TEST(LanderController, BelowTheThrustLossHeightTheEngineNeverLocks)
{
    LanderPlay play(OneLevel(StrongLevel(9.0f)));
    // Without the ground the lander keeps falling, so it fires far longer than its budget, all of it low.
    play.Engine().Find("Ground")->SetActive(false);
    game::LanderController& lander = play.Lander();
    play.HoldEngine(true);

    // 600 steps are 12 s, well over the 7 s budget, so a lock would show here if the height did
    // not prevent it.
    for (int step = 0; step < 600; ++step)
    {
        play.Steps(1);
        ASSERT_TRUE(lander.IsThrusting) << "step " << step;
        ASSERT_FALSE(lander.LostThrust()) << "step " << step;
    }
    // Confirms that the lander kept sinking with the ground switched off instead of coming to
    // rest.
    EXPECT_LT(play.Height(), 0.0f);
}

TEST(LanderController, ALockedEngineFiresAgainAsSoonAsTheLanderIsBelowTheThrustLossHeight)
{
    LanderPlay play(OneLevel(StrongLevel()));
    game::LanderController& lander = play.Lander();
    play.HoldEngine(true);
    // 7.2 s, so the lock has come after 350 or 351 steps and the budget has had only about 0.2 s
    // to refill.
    play.Steps(360);
    ASSERT_TRUE(lander.LostThrust()) << "seven seconds of thrust lock the engine";
    ASSERT_FALSE(lander.IsThrusting);

    // Far sooner than the 1.75 s that the budget takes to refill.
    play.Lander().Owner().GetTransform().SetPosition({0.0f, lander.ThrustLossMinimumHeight - 1.0f, 0.0f});
    // A single step is enough only if the height, and not the refilled budget, unlocks the engine.
    play.Steps(1);
    EXPECT_TRUE(lander.IsThrusting);
    EXPECT_FALSE(lander.LostThrust());
    EXPECT_TRUE(ThrustSound().IsPlaying());
}

class LanderMass : public testing::TestWithParam<float>
{
protected:
    /// The change of the vertical velocity between the probe's readings before and after each step.
    static std::vector<float> ChangesOfVerticalSpeed(const std::vector<engine::Vec3>& velocities)
    {
        std::vector<float> changes;
        for (std::size_t step = 1; step < velocities.size(); ++step)
            changes.push_back(velocities[step].y - velocities[step - 1].y);
        return changes;
    }
};

// Gravity is an acceleration, the same for every mass; the engine is a force, which moves a heavier
// lander less. No speed limit acts in these steps.
TEST_P(LanderMass, GravityIsTheSameForEveryMassAndTheEnginePushesALighterLanderHarder)
{
    const float mass = GetParam();
    game::LevelSettings level = StrongLevel();
    level.BaseThrust = 400.0f;
    level.MaxSpeed = 100.0f;
    LanderPlay play(OneLevel(level));
    play.Body().SetMass(mass);
    lander_test::VelocityProbe& probe = play.AddVelocityProbe();
    // Fast enough downwards to stay beyond -1.5 times the minimum speed, where thrust would be
    // limited, and far from the top speed of 100.
    play.Body().SetVelocity({0.0f, -40.0f, 0.0f});

    play.Steps(6);
    play.HoldEngine(true);
    play.Steps(6);

    const std::vector<float> changes = ChangesOfVerticalSpeed(probe.velocities);
    // Twelve readings give eleven changes. The effect of the last step's forces would need a
    // thirteenth reading, so five of the six thrusting steps are compared.
    ASSERT_EQ(changes.size(), 11u);
    const float gravityChange = -400.0f * level.GravityToUse * kStep * kStep;
    // 400 × 0.02 × 0.02 is 0.16, so the engine adds 0.04 per step at mass 4 and 0.32 at mass 0.5,
    // while gravityChange above has no mass in it.
    const float thrustChange = level.BaseThrust * kStep * kStep / mass;
    // The probe sees between two readings the forces of the earlier step.
    for (std::size_t step = 0; step < 6; ++step)
        EXPECT_NEAR(changes[step], gravityChange, 1e-4f) << "coasting, step " << step;
    for (std::size_t step = 6; step < changes.size(); ++step)
        EXPECT_NEAR(changes[step], gravityChange + thrustChange, 1e-4f) << "thrusting, step " << step;
}

// In the landing phase the cushion and the nine-fold engine are forces as well, under the phase's drag.
TEST_P(LanderMass, TheLandingPhasesCushionAndEngineAreForces)
{
    const float mass = GetParam();
    game::LevelSettings level = StrongLevel(17.0f);
    level.BaseThrust = 400.0f;
    level.MaxSpeed = 100.0f;
    level.ManualLandingPhase = true;
    LanderPlay play(OneLevel(level));
    ASSERT_TRUE(play.Levels().InLandingPhase());
    play.Body().SetMass(mass);
    lander_test::VelocityProbe& probe = play.AddVelocityProbe();
    play.Body().SetVelocity({4.0f, -12.0f, 0.0f});

    play.Steps(4);
    play.HoldEngine(true);
    play.Steps(3);

    ASSERT_EQ(probe.velocities.size(), 7u);
    const float gravityChange = -400.0f * level.GravityToUse * kStep * kStep;
    const float cushionChange = 0.075f * level.BaseThrust * kStep * kStep / mass;
    const float thrustChange = 9.0f * level.BaseThrust * kStep * kStep / mass;
    for (std::size_t step = 1; step < probe.velocities.size(); ++step)
    {
        // The engine is on from the fifth step, index 4, and its force shows one reading later, at
        // index 5.
        const float engine = step >= 5 ? thrustChange : 0.0f;
        const float before = probe.velocities[step - 1].y;
        ASSERT_LT(probe.velocities[step].y, play.Lander().MinimumVelocity) << "no limit acts";
        // The drag divides by 1 + 2 × 0.02 = 1.04 after the forces are added. At mass 4 the
        // cushion adds 0.003 and the engine 0.36 per step; at mass 0.5 they add 0.024 and 2.88.
        EXPECT_NEAR(probe.velocities[step].y,
                    (before + gravityChange + cushionChange + engine) / (1.0f + 2.0f * kStep), 1e-4f)
            << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(HeavierAndLighter, LanderMass, testing::Values(4.0f, 0.5f));

class UpperSpeedLimit : public testing::TestWithParam<float>
{
};

TEST_P(UpperSpeedLimit, OutsideTheLandingPhaseThrustOnlySlowsTheFallToOneAndAHalfMinimumSpeeds)
{
    game::LevelSettings level = StrongLevel();
    level.BaseThrust = 5000.0f;
    level.MinSpeed = GetParam();
    LanderPlay play(OneLevel(level));
    lander_test::VelocityProbe& probe = play.AddVelocityProbe();
    play.HoldEngine(true);
    // Rising and drifting sideways when the engine starts: the limit takes both away.
    play.Body().SetVelocity({3.0f, 2.0f, 0.0f});

    play.Steps(50);
    ASSERT_EQ(probe.velocities.size(), 50u);
    // Minimum speeds of 3.2 and 2.0 give limits of -4.8 and -3.0: under thrust the lander still
    // sinks, and a velocity above the limit is replaced, sideways part included.
    const float limit = -1.5f * GetParam();
    for (const engine::Vec3 velocity : probe.velocities)
    {
        EXPECT_FLOAT_EQ(velocity.y, limit);
        EXPECT_EQ(velocity.x, 0.0f);
    }
    // CurrentVelocity is the speed of descent, positive while the lander falls.
    EXPECT_FLOAT_EQ(play.Lander().CurrentVelocity, -limit);
    EXPECT_FALSE(play.Levels().InLandingPhase());
}

INSTANTIATE_TEST_SUITE_P(MinimumSpeeds, UpperSpeedLimit, testing::Values(3.2f, 2.0f));

TEST(LanderController, InTheLandingPhaseThrustClimbsAtMostAtMinimumSpeedAndTheLanderDriftsSideways)
{
    game::LevelSettings level = StrongLevel(17.0f);
    level.ManualLandingPhase = true;
    LanderPlay play(OneLevel(level));
    ASSERT_TRUE(play.Levels().InLandingPhase()) << "the start is below the landing-phase height";
    lander_test::VelocityProbe& probe = play.AddVelocityProbe();
    game::LanderController& lander = play.Lander();
    const float startHeight = play.Height();

    // The probe sees each step's limits before the physics applies that step's forces, so the first
    // step shows the start at rest and the first coasting step still the climb.
    play.HoldEngine(true);
    play.Steps(40);
    for (std::size_t step = 1; step < probe.velocities.size(); ++step)
    {
        EXPECT_FLOAT_EQ(probe.velocities[step].y, lander.MinimumVelocity) << "step " << step;
        EXPECT_FLOAT_EQ(probe.velocities[step].x, lander.SpeedInLandingPhase) << "step " << step;
    }
    EXPECT_GT(play.Height(), startHeight + 1.0f) << "thrust lifts the lander in the landing phase";
    EXPECT_FLOAT_EQ(play.Body().LinearDrag(), 2.0f);

    // Coasting: gravity against the cushion, under the drag of the landing phase. The drag also slows the
    // sideways motion, and the drift puts it back; a faster drift is kept.
    play.HoldEngine(false);
    // The readings of the climb are dropped, so that index 0 is the first coasting step, which the
    // loop uses only as a starting value.
    probe.velocities.clear();
    play.Steps(10);
    const float gravityChange = -400.0f * level.GravityToUse * kStep * kStep;
    const float cushionChange = 0.075f * lander.ThrustForce * kStep * kStep;
    for (std::size_t step = 1; step < probe.velocities.size(); ++step)
    {
        const float before = probe.velocities[step - 1].y;
        EXPECT_NEAR(probe.velocities[step].y,
                    (before + gravityChange + cushionChange) / (1.0f + 2.0f * kStep), 1e-5f)
            << "step " << step;
        EXPECT_FLOAT_EQ(probe.velocities[step].x, lander.SpeedInLandingPhase) << "step " << step;
    }
    const engine::Vec3 falling = play.Body().Velocity();
    // Only the sideways speed is changed, to 7, above the drift speed; had the drift overwritten
    // it, the reading would equal SpeedInLandingPhase.
    play.Body().SetVelocity({7.0f, falling.y, 0.0f});
    probe.velocities.clear();
    play.Steps(1);
    ASSERT_EQ(probe.velocities.size(), 1u);
    EXPECT_GT(probe.velocities[0].x, lander.SpeedInLandingPhase);
}

struct RealMotionCase
{
    const char* what;
    bool landingPhase;
    bool thrusting;
    // Vertical start velocity, positive upwards, as is expectedSpeed.
    float startSpeed;
    // Steps run before measuring, so that the limit has taken hold and the speed is steady.
    int settlingSteps;
    float expectedSpeed;
};

class SpeedLimitAndRealMotion : public testing::TestWithParam<RealMotionCase>
{
};

// The limits bound the velocity that the lander's step leaves for the physics; that step's forces then
// still act, so the lander really moves by (limited velocity + forces × step ÷ mass) ÷ (1 + drag × step).
// With the values of the first manual-landing level: gravity 0.8, thrust 960, minimum speed 2.5, top 20.
TEST_P(SpeedLimitAndRealMotion, TheStepsForcesActOnTheLimitedVelocity)
{
    const RealMotionCase& c = GetParam();
    // The landing-phase case starts at 15, low enough for that phase, and the others at 400 with
    // room to fall.
    game::LevelSettings level = support::MakeLevel("Apollo", c.landingPhase ? 15.0f : 400.0f);
    level.GravityToUse = 0.8f;
    level.BaseThrust = 960.0f;
    level.MinSpeed = 2.5f;
    level.MaxSpeed = 20.0f;
    level.ManualLandingPhase = c.landingPhase;
    LanderPlay play(OneLevel(level));
    ASSERT_EQ(play.Levels().InLandingPhase(), c.landingPhase);
    play.Body().SetVelocity({0.0f, c.startSpeed, 0.0f});
    play.HoldEngine(c.thrusting);
    play.Steps(c.settlingSteps);

    // Measures the motion by distance, not by a probe reading, which would show just the limited
    // value: 10 steps are 0.2 s, so a climb of about 1.126 gives 5.632.
    const float before = play.Height();
    play.Steps(10);
    EXPECT_NEAR((play.Height() - before) / (10.0f * kStep), c.expectedSpeed, 2e-3f) << c.what;
}

// The climb works out as (2.5 + 3.456 + 0.0288 - 0.128) ÷ 1.04 = 5.632, and the slowest fall,
// without drag, as -3.75 + 0.384 - 0.128 = -3.494.
INSTANTIATE_TEST_SUITE_P(
    FirstManualLandingLevel, SpeedLimitAndRealMotion,
    testing::Values(
        // Limit +2.5; then nine-fold thrust 3.456, cushion 0.0288 and gravity -0.128 under the drag of 2.
        RealMotionCase{"climb in the landing phase", true, true, 0.0f, 5, 5.632f},
        // Limit -3.75; then thrust 0.384 and gravity -0.128.
        RealMotionCase{"slowest fall outside it", false, true, 0.0f, 100, -3.494f},
        // Limit -20; then gravity -0.128.
        RealMotionCase{"fastest fall", false, false, -25.0f, 5, -20.128f}),
    [](const auto& testInfo)
    {
        // The names become LandingPhaseThrust, FallingThrust and FallingCoast, unique as gtest
        // requires.
        return std::string(testInfo.param.landingPhase ? "LandingPhase" : "Falling") +
               (testInfo.param.thrusting ? "Thrust" : "Coast");
    });

TEST(LanderController, AFallFasterThanMaximumSpeedIsCutToExactlyMaximumSpeed)
{
    game::LevelSettings level = StrongLevel();
    level.MaxSpeed = 12.0f;
    LanderPlay play(OneLevel(level));
    lander_test::VelocityProbe& probe = play.AddVelocityProbe();

    // Gravity alone takes the fall past the limit within two seconds.
    play.Steps(150);
    // Step 100 is the 2 s mark. The comparison is exact because the limit sets the speed instead
    // of approaching it.
    for (std::size_t step = 100; step < probe.velocities.size(); ++step)
        EXPECT_EQ(probe.velocities[step].y, -12.0f) << "step " << step;
    EXPECT_EQ(play.Lander().CurrentVelocity, 12.0f);

    play.Body().SetVelocity({2.0f, -40.0f, 0.0f});
    probe.velocities.clear();
    play.Steps(1);
    ASSERT_EQ(probe.velocities.size(), 1u);
    EXPECT_EQ(probe.velocities[0].y, -12.0f);
    EXPECT_EQ(probe.velocities[0].x, 0.0f) << "the cut replaces the whole velocity";
}

TEST(LanderController, ARockDestructionPushesTheLanderUpWithAFadingForceAndHoldsTheFreeFallClock)
{
    game::LevelSettings level = StrongLevel();
    level.BaseThrust = 200.0f;
    level.GravityToUse = 0.5f;
    LanderPlay play(OneLevel(level));
    lander_test::VelocityProbe& probe = play.AddVelocityProbe();
    game::LanderController& lander = play.Lander();
    play.Steps(10);
    ASSERT_GT(lander.FreefallTime(), 0.0f);

    engine::GameObject& rock = play.Engine().CreateObject("Rock");
    lander.ReportRockDestruction(rock);
    EXPECT_TRUE(lander.InExplosionAfterBoost());
    EXPECT_EQ(lander.FreefallTime(), 0.0f);

    // While no speed limit acts, the probe sees between two steps the forces of the earlier one: gravity
    // and the push.
    const float thrust = lander.ThrustForce;
    const float gravityChange = -400.0f * level.GravityToUse * kStep * kStep;
    // The test's own copy of the push timer: 1.2 s, run down by one step before each push is
    // worked out.
    float boostLeft = 1.2f;
    float lastPushChange = 0.0f;
    for (int step = 1; step <= 70; ++step)
    {
        const float before = probe.velocities.back().y;
        play.Steps(1);
        const float after = probe.velocities.back().y;
        ASSERT_GT(after, -lander.MaximumVelocity);
        ASSERT_LT(after, -1.5f * lander.MinimumVelocity);
        // lastPushChange belongs to the step before, which is why it is compared first and renewed
        // afterwards; in the first pass it is 0, as no push had acted yet.
        EXPECT_NEAR(after - before, gravityChange + lastPushChange, 1e-5f) << "step " << step;
        lastPushChange = 0.0f;
        if (boostLeft > 0.0f)
        {
            boostLeft -= kStep;
            // The push is the square of the time left plus 0.01, times the thrust. The first one
            // has 1.2 - 0.02 + 0.01 = 1.19, squared 1.4161, and it fades as the timer runs out.
            lastPushChange = (boostLeft + 0.01f) * (boostLeft + 0.01f) * thrust * kStep * kStep;
        }
        if (step == 1)
        {
            EXPECT_NEAR(lastPushChange / (thrust * kStep * kStep), 1.4161f, 1e-4f) << "(1.21 - dt)^2";
        }
        // 1.2 s are 60 steps, but the float timer may end a step to either side, so the state is
        // checked only up to step 59; the steps after 60 let the free-fall clock run again.
        if (step <= 59)
        {
            EXPECT_TRUE(lander.InExplosionAfterBoost()) << "step " << step;
            EXPECT_EQ(lander.FreefallTime(), 0.0f) << "step " << step;
        }
    }
    EXPECT_FALSE(lander.InExplosionAfterBoost());
    EXPECT_GT(lander.FreefallTime(), 0.1f) << "the free fall counts again once the push is over";
}

// True ends the attempt with a landing, false with a crash.
class AfterTheEnd : public testing::TestWithParam<bool>
{
};

TEST_P(AfterTheEnd, TheLanderIgnoresInputGetsNoMoreForcesAndTheThrustSoundStaysOff)
{
    LanderPlay play(OneLevel(StrongLevel()));
    game::LanderController& lander = play.Lander();
    play.HoldEngine(true);
    play.Steps(5);
    ASSERT_TRUE(lander.IsThrusting);
    const auto& plays = play.Audio().Plays();
    const auto thrustPlay = std::find_if(plays.begin(), plays.end(),
                                         [](const auto& record) { return record.clipName == "Thrust"; });
    ASSERT_NE(thrustPlay, plays.end());
    // The source's id is kept so that the audio device can be asked about this very sound in later
    // steps.
    const engine::AudioSourceId thrustSource = thrustPlay->source;
    ASSERT_TRUE(play.Audio().Source(thrustSource)->playing);

    if (GetParam())
        lander.ReportLandingSuccess();
    else
        lander.ReportDeadlyCollision();
    // Read after the report, so it includes whatever the report did to the velocity; the input
    // stays held during the 30 steps that follow.
    const engine::Vec3 coasting = play.Body().Velocity();
    for (int step = 0; step < 30; ++step)
    {
        play.Steps(1);
        EXPECT_FALSE(lander.IsThrusting);
        EXPECT_FALSE(play.Audio().Source(thrustSource)->playing);
    }
    const engine::Vec3 velocity = play.Body().Velocity();
    EXPECT_EQ(velocity.x, coasting.x);
    EXPECT_EQ(velocity.y, coasting.y) << "no gravity, thrust or speed limit after the end";
}

INSTANTIATE_TEST_SUITE_P(LandedOrCrashed, AfterTheEnd, testing::Bool(),
                         [](const auto& testInfo) { return testInfo.param ? "Landed" : "Crashed"; });

TEST(LanderController, TakesTheLevelsValuesAndHangsStillBehindTheMenu)
{
    game::LevelSettings level = StrongLevel(250.0f);
    level.MinSpeed = 2.5f;
    level.MaxSpeed = 11.0f;
    // Only loads the main scene and never starts play, so the world stays at time scale 0 for the
    // second that runs.
    GameWorld world(OneLevel(level));
    world.LoadMainScene();
    world.Engine().Input().SetKeyHeld(engine::Key::Space, true);
    world.Runner().RunFor(1.0);

    game::LanderController& lander = *game::LanderController::Instance();
    EXPECT_EQ(lander.Owner().GetTransform().Position().y, 250.0f);
    EXPECT_FALSE(lander.IsThrusting) << "no physics steps run at time scale 0";
    EXPECT_EQ(lander.ThrustForce, 1000.0f);
    EXPECT_EQ(lander.MinimumVelocity, 2.5f);
    EXPECT_EQ(lander.MaximumVelocity, 11.0f);
}

} // namespace
