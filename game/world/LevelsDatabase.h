#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace game
{

/// Keeps the level set of the current level and removes the others, with their obstacle templates, when
/// the main scene is created: lays out the kept set's world pieces, puts its start group below the
/// lander's start and starts its rock spawner, if it has one.
class LevelsDatabase : public engine::ComponentOf<LevelsDatabase>
{
public:
    /// How far below the lander's start height the start group is placed.
    static constexpr float StartGroupDepth = 400.0f;

    /// The level sets, indexed by a level's assets index. Child 0 of a set is its start group; the others
    /// are its world pieces.
    std::vector<engine::Ref<engine::GameObject>> ObstaclesPerLevel;
    /// Receives the members of the kept set's start group.
    engine::Ref<engine::GameObject> StartBrakeKiller;
    /// The rock spawner's spawn point: the ground line.
    engine::Ref<engine::GameObject> LandingRockSpawner;
    /// The rock spawner's ground obstacle template.
    engine::Ref<engine::GameObject> LandingRockPrefab;
    /// Builds the set of an index when ObstaclesPerLevel holds none there, so that a scene need build only
    /// the set it keeps: the others' obstacle templates would be made just to be removed again.
    std::function<engine::GameObject*(std::size_t index)> BuildSet;

protected:
    void OnCreate() override;

private:
    void KeepLevelSet(engine::GameObject& set, float startHeight);
    void RemoveLevelSet(engine::GameObject& set);
    void PlaceStartGroup(engine::GameObject& startGroup, float startHeight);
};

} // namespace game
