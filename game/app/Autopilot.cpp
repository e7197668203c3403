#include "game/app/Autopilot.h"

#include "engine/runtime/Engine.h"
#include "game/app/AutopilotDescent.h"
#include "game/app/TouchdownPlan.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"

#include <optional>
#include <vector>

namespace game
{
namespace
{
// A human needs a moment to read the menu; waiting also lets the end-of-attempt slowdown finish.
constexpr double kMenuPauseSeconds = 0.5;
// The expert aims below the landing limit by this share of it.
constexpr float kTouchdownShare = 0.8f;
} // namespace

Autopilot::Autopilot(AutopilotSkill skill, std::uint64_t seed) : m_Skill(skill), m_Novice(seed) {}

void Autopilot::Update(engine::Engine& engine)
{
    const LevelManager* levels = LevelManager::Instance();
    const LanderController* lander = LanderController::Instance();
    const bool attemptRunning = levels && !levels->IsShowingMenu && !levels->ShowRestartProposal() &&
                                lander && !lander->IsLanded && !lander->IsDestroyed;
    if (attemptRunning)
    {
        if (!m_Flying)
            m_Novice.BeginAttempt();
        m_Flying = true;
        m_MenuSeenAt = -1.0;
        Fly(engine);
        return;
    }
    m_Flying = false;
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
    const std::optional<DescentReading> reading = ReadDescent(engine);
    if (!reading)
        return;
    if (m_Skill == AutopilotSkill::Novice)
    {
        engine.Input().SetKeyHeld(engine::Key::Space,
                                  m_Novice.EngineHeld(*reading, engine.GetTime().RealTime()));
        return;
    }
    // Above the safe speed the engine stays off: the flight model caps the fall by itself, and only a lander
    // in free fall gets through the obstacles in its way.
    const float touchdownSpeed = reading->collisionSpeed * kTouchdownShare;
    bool held = reading->fallSpeed > SafeFallSpeed(*reading, reading->height, touchdownSpeed);
    // Near the ground the key's whole frames count: the plan flies them as the physics will.
    if (const std::optional<FlightForecast> forecast = FlightForecast::Read(engine))
    {
        const std::vector<PadRock> rocks =
            forecast->InLandingPhase() ? ReadPadRocks(engine) : std::vector<PadRock>{};
        held = PlanTouchdown(*forecast, touchdownSpeed, reading->collisionSpeed, rocks).value_or(held);
    }
    engine.Input().SetKeyHeld(engine::Key::Space, held);
}

} // namespace game
