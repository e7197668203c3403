/*
 * Runs a rigidbody through whole fixed steps of a small test world and compares velocity,
 * position, warnings and body counts with values worked out by hand. Where a push has to fall
 * inside a step, a PhysicsProbe on the same object calls the test's lambda before that step's
 * motion is worked out. RunSteps does the moving, so the transform is read only after it. The
 * expected numbers assume a step of 0.02 and motion in the x-y plane, with z left as the object
 * was placed.
 */
#include "engine/physics/Rigidbody.h"

#include "PhysicsTestWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using engine::Rigidbody;
using engine::Vec3;
using physics_test::PhysicsProbe;
using physics_test::PhysicsTestWorld;

constexpr float kTolerance = 1e-5f;

// Compares axis by axis, so a failure tells which component is off. The tolerance is absolute, and
// tests with larger velocities pass a wider one.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PushCase
{
    const char* name;
    float mass;
    bool asAcceleration;
    Vec3 push;
    // A force gives push × 0.02 / mass, an acceleration push × 0.02. For x = 4 and mass 2 that is
    // 0.04 as a force and 0.08 as an acceleration. The z part of the push must have no effect.
    Vec3 expectedVelocity;
};

class RigidbodyPushTest : public testing::TestWithParam<PushCase>
{
};

TEST_P(RigidbodyPushTest, OneStepChangesTheVelocityByPushTimesStep)
{
    const PushCase& push = GetParam();
    PhysicsTestWorld world;
    engine::GameObject& object = world.CreateObject("Body", {0.0f, 0.0f, 3.0f});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetMass(push.mass);
    // Limits the push to the first step, so the second step shows whether a force is wrongly kept.
    bool pushed = false;
    object.AddComponent<PhysicsProbe>().onFixedStep = [&](PhysicsProbe&)
    {
        if (pushed)
            return;
        pushed = true;
        if (push.asAcceleration)
            body.AddAcceleration(push.push);
        else
            body.AddForce(push.push);
        // Forces act in the step that follows, not at once.
        ExpectNear(body.Velocity(), {});
    };

    world.RunSteps(1);
    ExpectNear(body.Velocity(), push.expectedVelocity);

    // With no new push the velocity has to stay the same: the force was used up, and neither
    // gravity nor drag acts by default.
    world.RunSteps(1);
    ExpectNear(body.Velocity(), push.expectedVelocity);
    // Both steps move the body at the full new velocity, because a step updates velocity before
    // position. For x = 0.08 that is 0.08 × 0.04 = 0.0032; moving with the old velocity first
    // would give half of it.
    const Vec3 moved = push.expectedVelocity * (2.0f * PhysicsTestWorld::kStep);
    ExpectNear(object.GetTransform().Position(), {moved.x, moved.y, 3.0f});
}

INSTANTIATE_TEST_SUITE_P(
    MassAndKind, RigidbodyPushTest,
    testing::Values(PushCase{"ForceMass1", 1.0f, false, {4.0f, -6.0f, 5.0f}, {0.08f, -0.12f, 0.0f}},
                    PushCase{"ForceMass2", 2.0f, false, {4.0f, -6.0f, 5.0f}, {0.04f, -0.06f, 0.0f}},
                    PushCase{"AccelerationMass1", 1.0f, true, {4.0f, -6.0f, 5.0f}, {0.08f, -0.12f, 0.0f}},
                    PushCase{"AccelerationMass2", 2.0f, true, {4.0f, -6.0f, 5.0f}, {0.08f, -0.12f, 0.0f}}),
    [](const testing::TestParamInfo<PushCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(RigidbodyTest, VelocitySetInAFixedStepIsWhereThatStepStarts)
{
    PhysicsTestWorld world;
    engine::GameObject& object = world.CreateObject("Lander", {0.0f, 0.0f, 7.0f});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    // Must leave no trace, since the velocity written inside the step replaces it.
    body.SetVelocity({-9.0f, -9.0f, 0.0f});
    int steps = 0;
    object.AddComponent<PhysicsProbe>().onFixedStep = [&](PhysicsProbe&)
    {
        if (steps++ > 0)
            return;
        body.AddForce({0.0f, 50.0f, 0.0f});
        body.SetVelocity({1.0f, 2.0f, 3.0f});
        // The z part is dropped as soon as the velocity is set, before the step runs.
        ExpectNear(body.Velocity(), {1.0f, 2.0f, 0.0f});
        body.AddForce({10.0f, 0.0f, 0.0f});
    };

    world.RunSteps(1);

    // Both forces of the step count, from the velocity written in it: v = (1, 2) + F × 0.02 / 2.
    ExpectNear(body.Velocity(), {1.1f, 2.5f, 0.0f});
    // The whole step is travelled at the final velocity, so x moves 1.1 × 0.02 = 0.022.
    ExpectNear(object.GetTransform().Position(), {1.1f * 0.02f, 2.5f * 0.02f, 7.0f});
}

TEST(RigidbodyTest, LinearDragSlowsEveryStepAndCanChangeAtRunTime)
{
    PhysicsTestWorld world;
    engine::GameObject& object = world.CreateObject("Body", {});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetLinearDrag(2.0f);
    body.SetVelocity({10.0f, 0.0f, 0.0f});

    world.RunSteps(2);
    // Each step divides the velocity by 1 + step × drag = 1.04, so two steps take 10 to about
    // 9.246.
    const float damping = 1.0f / (1.0f + PhysicsTestWorld::kStep * 2.0f);
    ExpectNear(body.Velocity(), {10.0f * damping * damping, 0.0f, 0.0f}, 1e-4f);

    const Vec3 slowed = body.Velocity();
    body.SetLinearDrag(0.0f);
    world.RunSteps(3);
    ExpectNear(body.Velocity(), slowed, 1e-4f);
}

TEST(RigidbodyTest, ObjectMovedByCodeTakesItsBodyAlong)
{
    PhysicsTestWorld world;
    engine::GameObject& object = world.CreateObject("Body", {0.0f, 0.0f, -2.0f});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    world.RunSteps(1);
    ExpectNear(object.GetTransform().Position(), {0.02f, 0.0f, -2.0f});

    // The next step must start from this position. If the body kept its own, x would end at 0.04
    // instead of 5.02.
    object.GetTransform().SetPosition({5.0f, 5.0f, -2.0f});
    world.RunSteps(1);

    ExpectNear(object.GetTransform().Position(), {5.02f, 5.0f, -2.0f});
}

TEST(RigidbodyTest, KinematicBodyMovesByItsVelocityAlone)
{
    PhysicsTestWorld world;
    engine::GameObject& object = world.CreateObject("Asteroid", {});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetVelocity({0.0f, -1.0f, 0.0f});
    // Pushes in every step, so a kinematic body that took up forces at all would show it clearly
    // in x.
    object.AddComponent<PhysicsProbe>().onFixedStep = [&](PhysicsProbe&) {
        body.AddForce({1000.0f, 0.0f, 0.0f});
    };

    world.RunSteps(5);

    ExpectNear(body.Velocity(), {0.0f, -1.0f, 0.0f});
    ExpectNear(object.GetTransform().Position(), {0.0f, -0.1f, 0.0f});
}

TEST(RigidbodyTest, BadValuesAreRefusedWithAWarning)
{
    PhysicsTestWorld world;
    Rigidbody& body = world.CreateObject("Body", {}).AddComponent<Rigidbody>();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    // Created after the valid SetVelocity, so the count below covers just the refused calls.
    engine::LogCapture log;

    body.SetMass(0.0f);
    body.SetMass(-1.0f);
    body.SetLinearDrag(-1.0f);
    body.SetVelocity({std::nanf(""), 0.0f, 0.0f});
    body.AddForce({0.0f, std::numeric_limits<float>::infinity(), 0.0f});
    // Stepping proves that the refused infinite force never reached the simulation.
    world.RunSteps(1);

    // One warning for each refused call: two masses, one drag, one velocity and one force.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5u);
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(body.LinearDrag(), 0.0f);
    ExpectNear(body.Velocity(), {1.0f, 0.0f, 0.0f});
}

TEST(RigidbodyTest, SwitchingOffOrRemovingFreesTheBodyAndItsShapes)
{
    PhysicsTestWorld world;
    engine::GameObject& object = world.CreateObject("Lander", {});
    Rigidbody& body = object.AddComponent<Rigidbody>();
    // The collider sits on a child object, yet its fixture belongs to the parent's body.
    object.CreateChild("LanderCollider").AddComponent<engine::SphereCollider>();
    world.RunSteps(1);
    EXPECT_EQ(world.Physics().BodyCount(), 1u);
    EXPECT_EQ(world.Physics().FixtureCount(), 1u);

    // Only the body is switched off. The collider stays as it is, but its fixture has to go along
    // with the body and come back with it.
    body.SetEnabled(false);
    world.RunSteps(1);
    EXPECT_EQ(world.Physics().BodyCount(), 0u);
    EXPECT_EQ(world.Physics().FixtureCount(), 0u);

    body.SetEnabled(true);
    world.RunSteps(1);
    EXPECT_EQ(world.Physics().BodyCount(), 1u);
    EXPECT_EQ(world.Physics().FixtureCount(), 1u);

    world.Engine().Remove(object);
    world.RunSteps(1);
    EXPECT_EQ(world.Physics().BodyCount(), 0u);
    EXPECT_EQ(world.Physics().FixtureCount(), 0u);
}

} // namespace
