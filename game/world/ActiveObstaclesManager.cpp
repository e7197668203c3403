#include "game/world/ActiveObstaclesManager.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"

namespace game
{

void ActiveObstaclesManager::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    if (!lander)
        return;
    const float y = lander->Owner().GetTransform().Position().y;
    const float triggerLine = y - HeightOffsetForFirstObstacle;
    if (!NextObstaclePosition)
        NextObstaclePosition = triggerLine;
    if (*NextObstaclePosition < triggerLine || y <= LandingHeight)
        return;
    NextObstaclePosition = triggerLine - HeightDifferencePerObstacle;

    const engine::GameObject* database = ObstacleDatabase.Get();
    if (!database || database->Children().empty())
    {
        if (!m_ReportedEmptyDatabase)
            engine::Log::Error("ActiveObstaclesManager: the obstacle database holds no templates");
        m_ReportedEmptyDatabase = true;
        return;
    }
    const int count = static_cast<int>(database->Children().size());
    const int chosen = GetEngine().GetRandom().Range(0, count);
    PlaceObstacle(*database->Children()[static_cast<std::size_t>(chosen)], *NextObstaclePosition);
    *NextObstaclePosition -= HeightDifferencePerObstacle;
}

void ActiveObstaclesManager::PlaceObstacle(const engine::GameObject& obstacleTemplate, float height)
{
    engine::Engine& engine = GetEngine();
    // The database keeps its templates inactive, so the copy comes alive only once placed and mirrored.
    engine::GameObject& copy = engine.Instantiate(obstacleTemplate, &Owner());
    engine::Transform& transform = copy.GetTransform();
    transform.SetPosition(transform.Position() + transform.Rotation().Rotate({0.0f, height, 0.0f}));
    if (engine.GetRandom().Range(0.0f, 1.0f) < 0.5f)
    {
        const engine::Vec3 scale = transform.LocalScale();
        transform.SetLocalScale({-scale.x, scale.y, scale.z});
    }
    copy.SetActive(true);
    engine.Remove(copy, ObstacleLifetime);
}

} // namespace game
