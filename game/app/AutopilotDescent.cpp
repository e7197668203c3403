#include "game/app/AutopilotDescent.h"

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "game/app/FlyingLander.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
// Plan the descent with at most this braking, in units/s², so that the input, which reacts a frame late,
// never has to brake in one step.
constexpr float kPlannedBraking = 6.0f;
// Below this height the pilot holds the touchdown speed.
constexpr float kFlareHeight = 2.0f;
} // namespace

std::optional<DescentReading> ReadDescent(const engine::Engine& engine)
{
    const std::optional<FlyingLander> flying = FindFlyingLander();
    if (!flying)
        return std::nullopt;
    const auto [lander, levels, body] = *flying;

    const LevelSettings& level = levels->CurrentLevel();
    const float dt = engine.GetTime().FixedDeltaTime();
    const float mass = std::max(body->Mass(), 1e-3f);
    const float multiplier = levels->InLandingPhase() ? lander->ThrustInLandingPhaseMultiplier : 1.0f;
    const float thrustAcceleration = lander->ThrustForce * lander->PhysicsMultiplier * dt * multiplier / mass;
    const float gravityAcceleration =
        level.GravityToUse * LanderFlightModel::GravityPerUnit * lander->PhysicsMultiplier * dt;

    DescentReading reading;
    // The lander stands on the pad at height 0.
    reading.height = std::max(0.0f, lander->Owner().GetTransform().Position().y);
    reading.fallSpeed = -body->Velocity().y;
    reading.braking = std::clamp(0.5f * (thrustAcceleration - gravityAcceleration), 0.1f, kPlannedBraking);
    reading.collisionSpeed = level.CollisionSpeed;
    reading.inLandingPhase = levels->InLandingPhase();
    return reading;
}

float SafeFallSpeed(const DescentReading& reading, float height, float touchdownSpeed)
{
    const float flareHeight = std::max(0.0f, height - kFlareHeight);
    return std::sqrt(touchdownSpeed * touchdownSpeed + 2.0f * reading.braking * flareHeight);
}

} // namespace game
