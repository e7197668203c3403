#include "game/app/Autopilot.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
// A human needs a moment to read the menu; waiting also lets the end-of-attempt slowdown finish.
constexpr double kMenuPauseSeconds = 0.5;
// Aim below the landing limit by this share of it.
constexpr float kTouchdownShare = 0.8f;
// Plan the descent with at most this braking, in units/s², so that the input, which reacts a frame late,
// never has to brake in one step.
constexpr float kPlannedBraking = 6.0f;
// Below this height the pilot holds the touchdown speed.
constexpr float kFlareHeight = 2.0f;
} // namespace

void Autopilot::Update(engine::Engine& engine)
{
    const LevelManager* levels = LevelManager::Instance();
    const LanderController* lander = LanderController::Instance();
    const bool attemptRunning = levels && !levels->IsShowingMenu && !levels->ShowRestartProposal() &&
                                lander && !lander->IsLanded && !lander->IsDestroyed;
    if (attemptRunning)
    {
        m_MenuSeenAt = -1.0;
        Fly(engine);
        return;
    }
    engine.Input().SetKeyHeld(engine::Key::Space, false);
    if (levels && (levels->IsShowingMenu || levels->ShowRestartProposal()))
        HandleMenu(engine);
}

void Autopilot::HandleMenu(engine::Engine& engine)
{
    const double now = engine.GetTime().RealTime();
    if (m_MenuSeenAt < 0.0)
        m_MenuSeenAt = now;
    if (now - m_MenuSeenAt < kMenuPauseSeconds)
        return;
    EventDirector* director = engine.FindComponent<EventDirector>();
    if (!director)
        return;
    m_MenuSeenAt = -1.0;
    if (LevelManager::Instance()->ShowRestartProposal())
        director->CloseRetryProposal();
    else
        director->OnStartNewGame();
}

void Autopilot::Fly(engine::Engine& engine)
{
    const LanderController& lander = *LanderController::Instance();
    const LevelManager& levels = *LevelManager::Instance();
    const engine::Rigidbody* body = lander.Owner().GetComponent<engine::Rigidbody>();
    if (!body)
        return;

    const LevelSettings& level = levels.CurrentLevel();
    const float dt = engine.GetTime().FixedDeltaTime();
    const float mass = std::max(body->Mass(), 1e-3f);
    const float multiplier = levels.InLandingPhase() ? lander.ThrustInLandingPhaseMultiplier : 1.0f;
    const float thrustAcceleration = lander.ThrustForce * lander.PhysicsMultiplier * dt * multiplier / mass;
    const float gravityAcceleration =
        level.GravityToUse * LanderFlightModel::GravityPerUnit * lander.PhysicsMultiplier * dt;
    const float braking =
        std::clamp(0.5f * (thrustAcceleration - gravityAcceleration), 0.1f, kPlannedBraking);

    // The lander stands on the pad at height 0.
    const float height = std::max(0.0f, lander.Owner().GetTransform().Position().y);
    const float touchdownSpeed = level.CollisionSpeed * kTouchdownShare;
    // Fall no faster than the engine can still brake to the touchdown speed, with braking in hand.
    const float flareHeight = std::max(0.0f, height - kFlareHeight);
    const float safeSpeed = std::sqrt(touchdownSpeed * touchdownSpeed + 2.0f * braking * flareHeight);
    const float fallSpeed = -body->Velocity().y;
    // Above that speed the engine stays off: the flight model caps the fall by itself, and only a lander
    // in free fall gets through the obstacles in its way.
    engine.Input().SetKeyHeld(engine::Key::Space, fallSpeed > safeSpeed);
}

} // namespace game
