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

Autopilot::Autopilot(AutopilotSkill skill, std::uint64_t seed)
    : m_Skill(skill), m_Novice(seed), m_Tapper(seed)
{
}

void Autopilot::Update(engine::Engine& engine)
{
    const LevelManager* levels = LevelManager::Instance();
    const LanderController* lander = LanderController::Instance();
    const bool attemptRunning = levels && !levels->IsShowingMenu && !levels->ShowRestartProposal() &&
                                lander && !lander->IsLanded && !lander->IsDestroyed;
    if (attemptRunning)
    {
        if (!m_Flying)
        {
            m_Novice.BeginAttempt();
            m_Tapper.BeginAttempt(engine.GetTime().RealTime());
            m_Planner.BeginAttempt();
        }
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
    const LevelManager& levels = *LevelManager::Instance();
    const double pause = levels.ShowClosingScreen() ? ClosingScreenSeconds : kMenuPauseSeconds;
    if (now - m_MenuSeenAt < pause)
        return;
    EventDirector* director = engine.FindComponent<EventDirector>();
    if (!director)
        return;
    m_MenuSeenAt = -1.0;
    if (levels.ShowClosingScreen())
        director->CloseClosingScreen();
    else if (levels.ShowRestartProposal())
        director->CloseRetryProposal();
    else
        director->OnStartNewGame();
}

void Autopilot::Fly(engine::Engine& engine)
{
    const std::optional<DescentReading> reading = ReadDescent(engine);
    if (!reading)
        return;
    const double now = engine.GetTime().RealTime();
    bool held = false;
    switch (m_Skill)
    {
    case AutopilotSkill::None:
        break;
    case AutopilotSkill::Tapper:
        held = m_Tapper.EngineHeld(now);
        break;
    case AutopilotSkill::Novice:
    {
        const std::optional<bool> advice =
            m_Planner.EngineHeld(engine, *reading, reading->collisionSpeed * kTouchdownShare);
        held = m_Novice.EngineHeld(*reading, now, advice, m_Planner.NextObstacle());
        break;
    }
    case AutopilotSkill::Expert:
        held = ExpertEngineHeld(engine, *reading);
        break;
    }
    engine.Input().SetKeyHeld(engine::Key::Space, held);
}

bool Autopilot::ExpertEngineHeld(engine::Engine& engine, const DescentReading& reading)
{
    // Above the safe speed the engine stays off unless a rock ahead asks for a brake: the flight model caps
    // the fall by itself, and only a lander in free fall gets through the obstacles in its way.
    const float touchdownSpeed = reading.collisionSpeed * kTouchdownShare;
    const bool tooFast = reading.fallSpeed > SafeFallSpeed(reading, reading.height, touchdownSpeed);
    const bool held = tooFast || m_Planner.EngineHeld(engine, reading, touchdownSpeed).value_or(false);
    // Near the ground the key's whole frames count: the plan flies them as the physics will.
    const std::optional<FlightForecast> forecast = FlightForecast::Read(engine);
    if (!forecast)
        return held;
    const std::vector<PadRock> rocks =
        forecast->InLandingPhase() ? ReadPadRocks(engine) : std::vector<PadRock>{};
    return PlanTouchdown(*forecast, touchdownSpeed, reading.collisionSpeed, rocks).value_or(held);
}

} // namespace game
