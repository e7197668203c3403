#pragma once

#include "game/app/AutopilotDescent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine
{
class Engine;
}

namespace game
{

/// The expert's reading of the obstacle field: it sees every obstacle below it that could come into the
/// fall line, flies the next stretch ahead in its head with the lander's own flight model, and picks when
/// to brake so that it meets each rock in its way in free fall (or not at all, when a drifting one can
/// pass first) and still brakes in time for the pad.
class ExpertPlanner
{
public:
    /// A brake of `lengthSteps` fixed steps starting `startStep` steps after the plan was made.
    struct Plan
    {
        int startStep = 0;
        int lengthSteps = 0;
    };

    /// Whether the engine fires now; nothing when no obstacle ahead needs a plan (the descent rule
    /// alone decides then).
    std::optional<bool> EngineHeld(const engine::Engine& engine, const DescentReading& reading,
                                   float touchdownSpeed);
    /// Names the obstacle ahead that the plan is for (0 when none): it changes as each is met or passed.
    std::uint64_t NextObstacle() const { return m_Seen.empty() ? 0 : m_Seen.front(); }
    /// Forgets the plan of the last attempt.
    void BeginAttempt();

    /// Seconds of game time between checks that the plan still holds.
    static constexpr double RecheckSeconds = 0.2;

private:
    struct Obstacle
    {
        std::uint64_t id = 0;
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        float radius = 0.0f;
    };

    std::vector<Obstacle> ObstaclesAhead(const engine::Engine& engine, float landerY) const;
    bool Succeeds(const engine::Engine& engine, const DescentReading& reading, float touchdownSpeed,
                  const std::vector<Obstacle>& obstacles, Plan plan) const;
    std::optional<Plan> Choose(const engine::Engine& engine, const DescentReading& reading,
                               float touchdownSpeed, const std::vector<Obstacle>& obstacles) const;

    std::optional<Plan> m_Plan;
    double m_PlanMadeAt = 0.0;
    double m_CheckedAt = -1.0;
    std::vector<std::uint64_t> m_Seen;
};

} // namespace game
