#include "game/scenes/WorldSets.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/WorldArt.h"
#include "game/world/ActiveObstaclesManager.h"
#include "game/world/LandingRockSpawner.h"
#include "game/world/LevelsDatabase.h"
#include "game/world/StartBrakeKillerController.h"

namespace game
{
namespace
{
// Start pieces drift past far below the lander's start, under the obstacles.
constexpr int kStartPieceSortingOrder = 3;
// Row rocks sink at most this far below the ground line: less than the part of the smallest one that
// stands above its pivot, so every rock shows above the pad it lines.
constexpr float kRowRockSink = 0.15f;
// Rocks standing on the pad catch a lander that comes down slowly among them: a sparser row of smaller
// rocks leaves room to touch down between them and still costs a careless landing often.
constexpr float kRowRockSpacing = 14.0f;
constexpr float kRowRockChanceForClear = 0.25f;
constexpr float kRowRockClearWidth = 6.0f;
constexpr float kRowRockBaseScale = 0.7f;
constexpr float kRowRockScaleDelta = 0.1f;

void BuildStartGroup(engine::Engine& engine, engine::GameObject& set, const WorldSetData& data)
{
    engine::GameObject& group = set.CreateChild("StartGroup");
    for (const WorldPiecePlacement& piece : data.startPieces)
    {
        engine::GameObject& object = group.CreateChild(piece.picture);
        object.GetTransform().SetLocalPosition(piece.position);
        engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.Sprite = WorldSprite(engine, piece.picture, piece.size);
        renderer.SortingOrder = kStartPieceSortingOrder;
    }
}

void BuildObstacleFields(engine::Engine& engine, engine::GameObject& set, const WorldSetData& data)
{
    for (std::size_t i = 0; i < data.fields.size(); ++i)
    {
        const ObstacleFieldData& field = data.fields[i];
        engine::GameObject& manager = set.CreateChild("ActiveObstaclesManager");
        ActiveObstaclesManager& obstacles = manager.AddComponent<ActiveObstaclesManager>();
        obstacles.ObstacleDatabase = BuildObstacleDatabase(engine, field, data.assetSet + std::to_string(i));
        obstacles.HeightDifferencePerObstacle = field.heightDifferencePerObstacle;
        obstacles.HeightOffsetForFirstObstacle = field.heightOffsetForFirstObstacle;
        obstacles.LandingHeight = field.landingHeight;
    }
}

engine::GameObject& BuildLevelSet(engine::Engine& engine, const WorldSetData& data)
{
    engine::GameObject& set = engine.CreateObject("LevelSet" + data.assetSet);
    BuildStartGroup(engine, set, data);
    BuildObstacleFields(engine, set, data);
    if (!data.landingRocks.empty())
    {
        LandingRockSpawner& spawner = set.AddComponent<LandingRockSpawner>();
        spawner.RockSprites = LandingRockSprites(engine, data.landingRocks);
        spawner.RockOutlines = LandingRockOutlines(engine, data.landingRocks);
        spawner.DistanceToSpawn = kRowRockSpacing;
        spawner.ChanceForClear = kRowRockChanceForClear;
        spawner.ClearWidth = kRowRockClearWidth;
        spawner.BaseScale = kRowRockBaseScale;
        spawner.ScaleDelta = kRowRockScaleDelta;
        spawner.DeltaY = kRowRockSink;
    }
    return set;
}
} // namespace

void BuildLevelWorld(engine::Engine& engine, const WorldContent& world, float groundLine)
{
    if (world.sets.empty())
        return;
    engine::GameObject& holder = engine.CreateObject("StartBrakeKiller");
    holder.AddComponent<StartBrakeKillerController>();
    engine::GameObject& spawnPoint = engine.CreateObject("LandingRockSpawnPoint");
    spawnPoint.GetTransform().SetPosition({0.0f, groundLine, 0.0f});

    LevelsDatabase& database = engine.CreateObject("LevelsDatabase").AddComponent<LevelsDatabase>();
    // Only the set the database keeps is built, once the level manager has settled which level this is.
    database.ObstaclesPerLevel.resize(world.sets.size());
    database.BuildSet = [&engine, &world](std::size_t index)
    { return &BuildLevelSet(engine, world.sets.at(index)); };
    database.StartBrakeKiller = holder;
    database.LandingRockSpawner = spawnPoint;
    database.LandingRockPrefab = BuildLandingRockTemplate(engine);
}

} // namespace game
