#include "game/app/ExpertPlanner.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/lander/CloseColliderStub.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "game/world/AsteroidMovement.h"

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{
// Half the lander's collider, with a little room.
constexpr float kLanderHalfWidth = 0.85f;
constexpr float kLanderHalfHeight = 1.05f;
// Below this the field is over and the pad's descent rule flies alone.
constexpr float kFieldFloor = 25.0f;
// Obstacles further apart than this are planned for one stretch at a time.
constexpr float kStretchGap = 90.0f;
// The longest look ahead, in fixed steps.
constexpr int kHorizonSteps = 1800;
// Brakes tried: when they start and how long they last, in fixed steps.
constexpr int kStarts[] = {0, 5, 10, 20, 30, 45, 60, 80, 100, 130, 160, 200, 250, 300, 400};
constexpr int kLengths[] = {0, 5, 10, 20, 30, 45, 60, 80, 100, 130, 170, 220, 280, 340};
// The coarse sphere of an obstacle reaches past the picture's corners; what the lander touches is the
// model inside it, about this share of the picture's larger side from its centre, however it spins.
constexpr float kReachPerSide = 0.6f;
// The model is met somewhere inside that reach: the engine stays off this many steps after the reach is
// entered, so that the fall still counts when the touch comes.
constexpr int kContactGuardSteps = 14;
// The touch itself may come a little later than the reach is entered, and the boost that follows with it:
// the plan wants this much more free fall than the level asks for when it meets a rock.
constexpr float kFreefallMargin = 0.25f;
constexpr float kRockBoostSeconds = 1.2f;

/// What the lander does in one fixed step, as its controller computes it.
struct Flight
{
    float y = 0.0f;
    float vy = 0.0f;
    float freefall = 0.0f;
    float explosion = 0.0f;
    float budget = 0.0f;
    bool needsRegain = false;
};

struct Model
{
    float dt = 0.02f;
    float gravityStep = 0.0f;
    float thrustStep = 0.0f;
    float boostScale = 0.0f;
    float slowestFall = 0.0f;
    float fastestFall = 0.0f;
    float maxBudget = 7.0f;
    float regain = 4.0f;
    float lossMinHeight = 10.0f;
    float freefallThreshold = 3.0f;
};

Model ReadModel(const engine::Engine& engine, const LanderController& lander, const LevelManager& levels,
                float mass)
{
    Model model;
    model.dt = engine.GetTime().FixedDeltaTime();
    const float pm = lander.PhysicsMultiplier;
    model.gravityStep =
        levels.CurrentLevel().GravityToUse * LanderFlightModel::GravityPerUnit * pm * model.dt * model.dt;
    model.thrustStep = lander.ThrustForce * pm * model.dt * model.dt / mass;
    model.boostScale = model.thrustStep;
    model.slowestFall = -LanderFlightModel::SlowestFallPerMinimumVelocity * lander.MinimumVelocity;
    model.fastestFall = -lander.MaximumVelocity;
    model.maxBudget = lander.MaximumThrustTime;
    model.regain = lander.ThrustRegainSpeed;
    model.lossMinHeight = lander.ThrustLossMinimumHeight;
    model.freefallThreshold = levels.FreefallMinimumTime;
    return model;
}

void Step(const Model& model, Flight& flight, bool fire)
{
    flight.vy -= model.gravityStep;
    if (flight.explosion > 0.0f)
    {
        flight.explosion -= model.dt;
        const float fade = flight.explosion + 0.01f;
        flight.vy += fade * fade * model.boostScale;
    }
    if (flight.y < model.lossMinHeight || flight.budget > model.maxBudget)
    {
        flight.budget = model.maxBudget;
        flight.needsRegain = false;
    }
    if (flight.budget < 0.0f || flight.needsRegain)
        fire = false;
    if (fire)
    {
        flight.vy += model.thrustStep;
        flight.budget -= model.dt;
        flight.needsRegain = flight.budget <= 0.0f;
        flight.freefall = 0.0f;
    }
    else
    {
        flight.budget += model.dt * model.regain;
        if (flight.explosion <= 0.0f)
            flight.freefall += model.dt;
    }
    flight.vy = std::clamp(flight.vy, model.fastestFall, model.slowestFall);
    flight.y += flight.vy * model.dt;
}

std::uint64_t IdOf(const engine::GameObject& object)
{
    const engine::Handle handle = object.GetHandle();
    return (static_cast<std::uint64_t>(handle.generation) << 32) | handle.index;
}
} // namespace

void ExpertPlanner::BeginAttempt()
{
    m_Plan.reset();
    m_CheckedAt = -1.0;
    m_Seen.clear();
}

std::vector<ExpertPlanner::Obstacle> ExpertPlanner::ObstaclesAhead(const engine::Engine& engine,
                                                                   float landerY) const
{
    std::vector<CloseColliderStub*> stubs;
    engine.FindComponents(stubs);
    std::vector<Obstacle> ahead;
    for (const CloseColliderStub* stub : stubs)
    {
        const engine::GameObject& root = stub->Owner();
        const engine::SphereCollider* sphere = root.GetComponent<engine::SphereCollider>();
        if (!sphere)
            continue;
        const engine::Transform& transform = root.GetTransform();
        const engine::Vec3 centre = transform.TransformPoint(sphere->Center());
        float radius = sphere->Radius();
        if (const engine::MeshCollider* exact = root.GetComponentInChildren<engine::MeshCollider>())
        {
            const engine::Bounds box = exact->Bounds();
            radius = std::min(radius, kReachPerSide * 2.0f * std::max(box.extents.x, box.extents.y));
        }
        Obstacle obstacle{IdOf(root), centre.x, centre.y, 0.0f, 0.0f, radius};
        if (obstacle.y + obstacle.radius < kFieldFloor || obstacle.y - obstacle.radius > landerY + 2.0f)
            continue;
        if (const AsteroidMovement* drift = root.GetComponent<AsteroidMovement>())
        {
            const engine::Vec3 velocity =
                transform.Rotation().Rotate({drift->MovementX, drift->MovementY, 0.0f});
            obstacle.vx = velocity.x;
            obstacle.vy = velocity.y;
        }
        // Only what is in the fall line now or could drift into it before it goes.
        const float reach = std::fabs(obstacle.vx) * 20.0f;
        if (std::fabs(obstacle.x) - obstacle.radius - reach > kLanderHalfWidth)
            continue;
        ahead.push_back(obstacle);
    }
    std::sort(ahead.begin(), ahead.end(), [](const Obstacle& a, const Obstacle& b) { return a.y > b.y; });
    // One stretch at a time: the obstacles down to the first wide gap.
    for (std::size_t i = 1; i < ahead.size(); ++i)
        if (ahead[i - 1].y - ahead[i].y > kStretchGap)
        {
            ahead.resize(i);
            break;
        }
    return ahead;
}

bool ExpertPlanner::Succeeds(const engine::Engine& engine, const DescentReading& reading,
                             float touchdownSpeed, const std::vector<Obstacle>& obstacles, Plan plan) const
{
    const LanderController& lander = *LanderController::Instance();
    const LevelManager& levels = *LevelManager::Instance();
    const engine::Rigidbody* body = lander.Owner().GetComponent<engine::Rigidbody>();
    const Model model = ReadModel(engine, lander, levels, std::max(body->Mass(), 1e-3f));
    Flight flight{lander.Owner().GetTransform().Position().y,
                  body->Velocity().y,
                  lander.FreefallTime(),
                  lander.ExplosionTime(),
                  lander.SecondsToLoseThrust(),
                  lander.ThrustNeedsRegain()};
    const float padOffset = flight.y - reading.height;
    std::vector<bool> gone(obstacles.size(), false);
    const float lowest = obstacles.back().y - obstacles.back().radius;
    int guardUntil = -1;
    for (int step = 0; step < kHorizonSteps; ++step)
    {
        const float height = std::max(0.0f, flight.y - padOffset);
        DescentReading now = reading;
        now.height = height;
        const bool brake = step >= plan.startStep && step < plan.startStep + plan.lengthSteps;
        const bool descentRule = -flight.vy > SafeFallSpeed(now, height, touchdownSpeed);
        if (step < guardUntil && (brake || descentRule))
            return false;
        Step(model, flight, brake || descentRule);
        const float t = static_cast<float>(step + 1) * model.dt;
        for (std::size_t i = 0; i < obstacles.size(); ++i)
        {
            if (gone[i])
                continue;
            const Obstacle& o = obstacles[i];
            const float ox = o.x + o.vx * t;
            const float oy = o.y + o.vy * t;
            if (std::fabs(ox) > kLanderHalfWidth + o.radius ||
                std::fabs(oy - flight.y) > kLanderHalfHeight + o.radius)
                continue;
            if (flight.freefall < model.freefallThreshold + kFreefallMargin)
                return false;
            gone[i] = true;
            guardUntil = step + kContactGuardSteps;
            flight.explosion = kRockBoostSeconds;
            flight.freefall = 0.0f;
        }
        if (flight.y < lowest - kLanderHalfHeight - 1.0f && flight.explosion <= 0.0f)
        {
            now.height = std::max(0.0f, flight.y - padOffset);
            return -flight.vy <= SafeFallSpeed(now, now.height, touchdownSpeed) + 0.5f;
        }
    }
    return false;
}

std::optional<ExpertPlanner::Plan> ExpertPlanner::Choose(const engine::Engine& engine,
                                                         const DescentReading& reading, float touchdownSpeed,
                                                         const std::vector<Obstacle>& obstacles) const
{
    // The least braking that gets through; of equal ones, the earliest, which leaves the most room.
    for (const int length : kLengths)
        for (const int start : kStarts)
        {
            if (Succeeds(engine, reading, touchdownSpeed, obstacles, {start, length}))
                return Plan{start, length};
            if (length == 0)
                break;
        }
    return std::nullopt;
}

std::optional<bool> ExpertPlanner::EngineHeld(const engine::Engine& engine, const DescentReading& reading,
                                              float touchdownSpeed)
{
    const LanderController* lander = LanderController::Instance();
    if (!lander || !LevelManager::Instance() || reading.inLandingPhase)
        return std::nullopt;
    const std::vector<Obstacle> ahead = ObstaclesAhead(engine, lander->Owner().GetTransform().Position().y);
    if (ahead.empty())
    {
        m_Plan.reset();
        m_Seen.clear();
        return std::nullopt;
    }
    std::vector<std::uint64_t> seen;
    for (const Obstacle& obstacle : ahead)
        seen.push_back(obstacle.id);
    const double now = engine.GetTime().GameTime();
    const double dt = engine.GetTime().FixedDeltaTime();
    const bool news = seen != m_Seen;
    if (news || now - m_CheckedAt >= RecheckSeconds)
    {
        m_Seen = std::move(seen);
        m_CheckedAt = now;
        std::optional<Plan> kept;
        if (m_Plan && !news)
        {
            // The rest of the plan, seen from now.
            const int elapsed = static_cast<int>(std::lround((now - m_PlanMadeAt) / dt));
            Plan rest{
                std::max(0, m_Plan->startStep - elapsed),
                std::max(0, m_Plan->startStep + m_Plan->lengthSteps - std::max(elapsed, m_Plan->startStep))};
            if (Succeeds(engine, reading, touchdownSpeed, ahead, rest))
                kept = rest;
        }
        m_Plan = kept ? kept : Choose(engine, reading, touchdownSpeed, ahead);
        m_PlanMadeAt = now;
    }
    if (!m_Plan)
        return std::nullopt;
    const int elapsed = static_cast<int>(std::lround((now - m_PlanMadeAt) / dt));
    return elapsed >= m_Plan->startStep && elapsed < m_Plan->startStep + m_Plan->lengthSteps;
}

} // namespace game
