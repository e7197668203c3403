#include "game/app/TouchdownPlan.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/app/FlyingLander.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game
{
namespace
{
// Plans look this far ahead: a kick in the landing phase takes about two seconds to come back down.
constexpr double kHorizonSeconds = 5.0;
// Nearer the ground than this many seconds of coasting, the plan takes over from the smooth descent.
constexpr double kPlanSeconds = 3.0;
// Half the lander's width with some room: its picture and collider are 1.6 units wide.
constexpr float kLanderHalfWidth = 1.1f;
// The lander's feet clear a rock's top by this much.
constexpr float kRockClearance = 0.2f;
// While a rock is in the way, the lander waits this far above the highest rock.
constexpr float kHoverAboveRocks = 0.8f;
// Outside the landing phase the lander cannot fall slower than its speed limits allow, often near the
// touchdown aim: the plan steps in only to keep it under the landing limit by this share.
constexpr float kSafeShareOfLimit = 0.95f;
// The physics world makes contact this far above the pad: the shapes' skins.
constexpr float kTouchHeight = 0.03f;
// Fixed steps whose accumulated game time falls short of a step by less than this still run (as in the
// engine's own loop).
constexpr double kStepSlack = 1e-7;

struct Outcome
{
    bool touched = false;
    bool blocked = false;
    float speed = std::numeric_limits<float>::infinity();
};

bool Blocked(const FlightState& state, const std::vector<PadRock>& rocks)
{
    for (const PadRock& rock : rocks)
    {
        if (state.height < rock.top + kRockClearance && state.x + kLanderHalfWidth > rock.left &&
            state.x - kLanderHalfWidth < rock.right)
            return true;
    }
    return false;
}

} // namespace

std::optional<FlightForecast> FlightForecast::Read(const engine::Engine& engine)
{
    const std::optional<FlyingLander> flying = FindFlyingLander();
    if (!flying)
        return std::nullopt;
    const auto [lander, levels, body] = *flying;

    FlightForecast forecast;
    const engine::Time& time = engine.GetTime();
    const engine::Vec3 position = lander->Owner().GetTransform().Position();
    forecast.m_Now = {position.y, -body->Velocity().y, position.x, body->Velocity().x, lander->LostThrust()};
    forecast.m_InLandingPhase = levels->InLandingPhase();
    forecast.m_Step = time.FixedDeltaTime();
    forecast.m_FrameGameSeconds = static_cast<double>(time.UnscaledDeltaTime()) * time.TimeScale();
    forecast.m_Carried = time.FixedTimeCarried();

    // The flight model adds gravity as an acceleration and thrust as a force, both already multiplied by
    // the step; the physics world multiplies by the step again.
    const float step = forecast.m_Step;
    const float mass = std::max(body->Mass(), 1e-3f);
    const float pm = lander->PhysicsMultiplier;
    const float thrust = lander->ThrustForce * pm * step * step / mass;
    const bool landingPhase = forecast.m_InLandingPhase;
    forecast.m_GravityPerStep =
        levels->CurrentLevel().GravityToUse * LanderFlightModel::GravityPerUnit * pm * step * step;
    forecast.m_ThrustPerStep = thrust * (landingPhase ? lander->ThrustInLandingPhaseMultiplier : 1.0f);
    forecast.m_CushionPerStep = landingPhase ? thrust * LanderFlightModel::LandingPhaseCushion : 0.0f;
    forecast.m_Drag = landingPhase ? LanderFlightModel::LandingPhaseDrag : body->LinearDrag();
    forecast.m_SlowestFall = landingPhase
                                 ? -lander->MinimumVelocity
                                 : LanderFlightModel::SlowestFallPerMinimumVelocity * lander->MinimumVelocity;
    forecast.m_FastestFall = lander->MaximumVelocity;
    forecast.m_LandingPhaseSideSpeed = lander->SpeedInLandingPhase;
    // A spent engine budget comes back only below this height.
    forecast.m_ThrustLockedAbove =
        lander->LostThrust() ? lander->ThrustLossMinimumHeight : -std::numeric_limits<float>::infinity();
    return forecast;
}

int FlightForecast::StepsInFrame(int frame) const
{
    const double step = m_Step;
    const double before = m_Carried + frame * m_FrameGameSeconds;
    const double after = before + m_FrameGameSeconds;
    return static_cast<int>(std::floor(after / step + kStepSlack) - std::floor(before / step + kStepSlack));
}

void FlightForecast::Step(FlightState& state, bool held) const
{
    float fall = std::clamp(state.fallSpeed, m_SlowestFall, m_FastestFall);
    float side = m_InLandingPhase ? std::max(state.sideSpeed, m_LandingPhaseSideSpeed) : state.sideSpeed;
    const float damping = 1.0f + m_Step * m_Drag;
    if (state.height < m_ThrustLockedAbove)
        state.thrustLocked = false;
    const bool firing = held && !state.thrustLocked;
    fall = (fall + m_GravityPerStep - m_CushionPerStep - (firing ? m_ThrustPerStep : 0.0f)) / damping;
    side /= damping;
    state.fallSpeed = fall;
    state.sideSpeed = side;
    state.height -= m_Step * fall;
    state.x += m_Step * side;
}

bool FlightForecast::RunFrame(FlightState& state, int frame, bool held, const std::vector<PadRock>& rocks,
                              bool& blocked, float& touchSpeed) const
{
    for (int i = StepsInFrame(frame); i > 0; --i)
    {
        Step(state, held);
        blocked = blocked || Blocked(state, rocks);
        if (state.height <= kTouchHeight)
        {
            // The pad feels the touch a step later, with that step's gravity added.
            touchSpeed = state.fallSpeed + m_GravityPerStep;
            return true;
        }
    }
    return false;
}

std::vector<PadRock> ReadPadRocks(engine::Engine& engine)
{
    std::vector<PadRock> rocks;
    const LanderController* lander = LanderController::Instance();
    const engine::GameObject* pad = engine.Find("LandingPad");
    const engine::BoxCollider* box = pad ? pad->GetComponent<engine::BoxCollider>() : nullptr;
    if (!lander || !box)
        return rocks;
    const float padTop = pad->GetTransform().Position().y + box->Center().y + box->Size().y * 0.5f;
    std::vector<engine::SpriteRenderer*> renderers;
    engine.FindComponents(renderers);
    for (const engine::SpriteRenderer* renderer : renderers)
    {
        if (!renderer->Owner().Name().starts_with("PlanetObstacle") || !renderer->Sprite.IsDrawable())
            continue;
        const engine::Transform& transform = renderer->Owner().GetTransform();
        const engine::Vec3 scale = transform.LossyScale();
        const engine::Vec2 size = renderer->Sprite.WorldSize();
        const float width = size.x * std::fabs(scale.x);
        const float height = size.y * std::fabs(scale.y);
        const engine::Vec3 position = transform.Position();
        const float left = position.x - renderer->Sprite.pivot.x * width;
        const float top = position.y + (1.0f - renderer->Sprite.pivot.y) * height - padTop;
        rocks.push_back({left, left + width, top});
    }
    return rocks;
}

namespace
{
// Flies from `state` at `frame` frames from now, the engine held for the first `heldFrames` frames, until
// the lander touches the pad or the horizon.
Outcome Fly(const FlightForecast& forecast, FlightState state, int frame, int horizon, int heldFrames,
            const std::vector<PadRock>& rocks)
{
    Outcome outcome;
    for (; frame < horizon; ++frame, --heldFrames)
    {
        if (forecast.RunFrame(state, frame, heldFrames > 0, rocks, outcome.blocked, outcome.speed))
        {
            outcome.touched = true;
            break;
        }
    }
    if (!outcome.touched)
        outcome.speed = std::numeric_limits<float>::infinity();
    return outcome;
}

bool Good(const Outcome& outcome, float touchdownSpeed)
{
    return outcome.touched && !outcome.blocked && outcome.speed <= touchdownSpeed;
}

// Coasting from now: the state at the start of each frame up to the one in which the lander touches, and
// whether the way there passed through a rock. Empty when it does not touch within the horizon.
struct CoastPath
{
    std::vector<FlightState> states;
    std::vector<bool> blockedBefore;
};

CoastPath Coast(const FlightForecast& forecast, int horizon, const std::vector<PadRock>& rocks)
{
    CoastPath path;
    FlightState state = forecast.Now();
    bool blocked = false;
    float speed = 0.0f;
    for (int frame = 0; frame < horizon; ++frame)
    {
        path.states.push_back(state);
        path.blockedBefore.push_back(blocked);
        if (forecast.RunFrame(state, frame, false, rocks, blocked, speed))
            return path;
    }
    return {};
}

// In the landing phase one frame on the engine lifts the lander, so a plan is a single kick at the right
// frame: the latest kick (or none) that touches down between the rocks at the aimed speed, else the latest
// under the limit; failing both, the lander waits above the rocks for a better chance.
bool HoldInLandingPhase(const FlightForecast& forecast, const CoastPath& path, int horizon,
                        float touchdownSpeed, float collisionSpeed, const std::vector<PadRock>& rocks)
{
    const Outcome coast = Fly(forecast, forecast.Now(), 0, horizon, 0, rocks);
    std::vector<Outcome> kicks;
    for (std::size_t k = 0; k < path.states.size(); ++k)
    {
        kicks.push_back(Fly(forecast, path.states[k], static_cast<int>(k), horizon, 1, rocks));
        kicks.back().blocked = kicks.back().blocked || path.blockedBefore[k];
    }
    for (const float speed : {touchdownSpeed, collisionSpeed * kSafeShareOfLimit})
    {
        if (Good(coast, speed))
            return false;
        for (std::size_t k = kicks.size(); k-- > 0;)
            if (Good(kicks[k], speed))
                return k == 0;
    }
    float highestRock = 0.0f;
    for (const PadRock& rock : rocks)
        highestRock = std::max(highestRock, rock.top);
    FlightState next = forecast.Now();
    bool blocked = false;
    float speed = 0.0f;
    forecast.RunFrame(next, 0, false, {}, blocked, speed);
    return next.height < highestRock + kHoverAboveRocks;
}

// Outside the landing phase the engine brakes and the lander never rises: the plan is the latest frame
// from which braking to the end still touches down slowly enough.
bool MustBrakeNow(const FlightForecast& forecast, const CoastPath& path, int horizon, float touchdownSpeed)
{
    const std::vector<PadRock> none;
    if (Good(Fly(forecast, forecast.Now(), 0, horizon, 0, none), touchdownSpeed))
        return false;
    for (int k = static_cast<int>(path.states.size()) - 1; k >= 1; --k)
    {
        if (Good(Fly(forecast, path.states[static_cast<std::size_t>(k)], k, horizon, horizon, none),
                 touchdownSpeed))
            return false;
    }
    return true;
}
} // namespace

std::optional<bool> PlanTouchdown(const FlightForecast& forecast, float touchdownSpeed, float collisionSpeed,
                                  const std::vector<PadRock>& rocks)
{
    const double frameSeconds = forecast.FrameGameSeconds();
    if (frameSeconds <= 0.0)
        return std::nullopt;
    const int horizon = static_cast<int>(std::ceil(kHorizonSeconds / frameSeconds));
    const CoastPath path = Coast(forecast, static_cast<int>(std::ceil(kPlanSeconds / frameSeconds)), rocks);
    if (path.states.empty())
        return std::nullopt;
    if (forecast.InLandingPhase())
        return HoldInLandingPhase(forecast, path, horizon, touchdownSpeed, collisionSpeed, rocks);
    if (MustBrakeNow(forecast, path, horizon, collisionSpeed * kSafeShareOfLimit))
        return true;
    return std::nullopt;
}

} // namespace game
