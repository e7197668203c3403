#include "game/world/LevelsDatabase.h"

#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"
#include "game/world/ActiveObstaclesManager.h"
#include "game/world/LandingRockSpawner.h"

namespace game
{

void LevelsDatabase::OnCreate()
{
    const LevelManager* levels = LevelManager::Instance();
    const int keptIndex = levels && !levels->Levels.empty() ? levels->CurrentLevel().AssetsIndex : -1;
    const float startHeight = levels && !levels->Levels.empty() ? levels->LevelFinalHeight() : 0.0f;
    if (keptIndex >= 0 && static_cast<std::size_t>(keptIndex) < ObstaclesPerLevel.size() &&
        !ObstaclesPerLevel[static_cast<std::size_t>(keptIndex)] && BuildSet)
        ObstaclesPerLevel[static_cast<std::size_t>(keptIndex)] =
            BuildSet(static_cast<std::size_t>(keptIndex));
    // What the builder reads need live no longer than the scene's creation.
    BuildSet = nullptr;
    for (std::size_t i = 0; i < ObstaclesPerLevel.size(); ++i)
    {
        engine::GameObject* set = ObstaclesPerLevel[i].Get();
        if (!set)
            continue;
        if (static_cast<int>(i) == keptIndex)
            KeepLevelSet(*set, startHeight);
        else
            RemoveLevelSet(*set);
    }
}

void LevelsDatabase::RemoveLevelSet(engine::GameObject& set)
{
    // Templates are roots of their own, so a set's obstacle templates (and the pictures they hold) would
    // outlive it unless they go with it.
    for (const auto& child : set.Children())
        if (const auto* obstacles = child->GetComponent<ActiveObstaclesManager>())
            if (engine::GameObject* database = obstacles->ObstacleDatabase.Get())
                GetEngine().Remove(*database);
    GetEngine().Remove(set);
}

void LevelsDatabase::KeepLevelSet(engine::GameObject& set, float startHeight)
{
    // Last child first, so that moving children out does not shift the ones still to visit.
    for (std::size_t k = set.Children().size(); k-- > 0;)
    {
        engine::GameObject& child = *set.Children()[k];
        if (k == 0)
            PlaceStartGroup(child, startHeight);
        else
            child.SetParent(&Owner(), true);
    }
    engine::GameObject* spawnPoint = LandingRockSpawner.Get();
    engine::GameObject* rockTemplate = LandingRockPrefab.Get();
    if (auto* spawner = set.GetComponent<game::LandingRockSpawner>(); spawner && spawnPoint && rockTemplate)
        spawner->StartSpawning(*spawnPoint, *rockTemplate);
}

void LevelsDatabase::PlaceStartGroup(engine::GameObject& startGroup, float startHeight)
{
    engine::Transform& transform = startGroup.GetTransform();
    const engine::Vec3 position = transform.Position();
    transform.SetPosition({position.x, startHeight - StartGroupDepth, position.z});
    engine::GameObject* holder = StartBrakeKiller.Get();
    if (!holder)
        return;
    for (std::size_t m = startGroup.Children().size(); m-- > 0;)
        startGroup.Children()[m]->SetParent(holder, true);
}

} // namespace game
