#pragma once

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine
{
class Assets;
}

namespace game
{

/// A named picture placed in the world: a start piece, relative to its start group.
struct WorldPiecePlacement
{
    std::string picture;
    engine::Vec3 position;
    /// Height of the picture in world units.
    float size = 1.0f;
};

/// One obstacle template of a set: a picture (chosen among several) offset sideways from the template's
/// origin, so that the field's random mirror puts it on either side of the fall line.
struct ObstacleTemplateData
{
    /// Begins with "Rock" or "PlanetObstacle": the lander's collision handling reads the prefix.
    std::string name;
    std::vector<std::string> pictures;
    float offsetX = 0.0f;
    /// Height of a companion above (below, when negative) the obstacle it comes with.
    float offsetY = 0.0f;
    float size = 2.0f;
    /// Drift in units per second; none when zero.
    engine::Vec2 drift;
    bool spin = false;
    bool tumble = false;
    bool pulse = false;
    bool shimmer = false;
    /// Obstacles placed together with this one, each hit or destroyed by itself: a rock that drifts out
    /// of the fall line with a fixed one under it asks the player to let the first pass.
    std::vector<ObstacleTemplateData> companions;
};

/// An obstacle manager of a set and its template database.
struct ObstacleFieldData
{
    float heightDifferencePerObstacle = 10.0f;
    float heightOffsetForFirstObstacle = 40.0f;
    float landingHeight = 120.0f;
    std::vector<ObstacleTemplateData> obstacles;
};

/// Everything one asset set of the levels brings into the main scene.
struct WorldSetData
{
    std::string assetSet;
    std::vector<WorldPiecePlacement> startPieces;
    std::vector<ObstacleFieldData> fields;
    /// Pictures of the landing rocks; no rock spawner when empty.
    std::vector<std::string> landingRocks;
};

/// The world sets in the order of the levels' assets indices.
struct WorldContent
{
    std::vector<WorldSetData> sets;
};

/// What reading the world file gave: the sets, or an error naming the file, the set and the field.
struct WorldLoadResult
{
    WorldContent content;
    std::string error;
};

/// The shipped world file.
inline constexpr const char* WorldSetsAsset = "world/WorldSets.json";

/// Reads the world sets from the text of a world file.
WorldLoadResult ParseWorldSets(const std::string& text, const std::string& sourceName);
/// Reads the shipped world file.
WorldLoadResult LoadWorldSets(const engine::Assets& assets);

} // namespace game
