#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

namespace game
{

/// Places copies of random obstacle templates below the falling lander at regular height steps, one at
/// most per frame, until the lander is down near the surface. Each copy goes after a while.
class ActiveObstaclesManager : public engine::ComponentOf<ActiveObstaclesManager>
{
public:
    /// Game seconds a placed copy lives.
    static constexpr double ObstacleLifetime = 20.0;

    /// Holder whose direct children are the obstacle templates.
    engine::Ref<engine::GameObject> ObstacleDatabase;
    /// Used twice per placement: below the trigger line for the copy, and again for the next line.
    float HeightDifferencePerObstacle = 10.0f;
    /// How far below the lander the trigger line starts.
    float HeightOffsetForFirstObstacle = 40.0f;
    /// No copy is placed once the lander is at or below this world height.
    float LandingHeight = 120.0f;
    /// The height the trigger line must reach for the next placement; empty until the first frame.
    std::optional<float> NextObstaclePosition;

protected:
    void OnFrame() override;

private:
    void PlaceObstacle(const engine::GameObject& obstacleTemplate, float height);

    bool m_ReportedEmptyDatabase = false;
};

} // namespace game
