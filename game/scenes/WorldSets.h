#pragma once

#include "game/scenes/WorldSetsData.h"

namespace engine
{
class Engine;
}

namespace game
{

/// The level world of the main scene: one level set per world set (its start group, its obstacle fields
/// and their template databases, its landing-rock spawner where it has rock pictures), the holder of the
/// start pieces, the rock spawn point on the ground line, and the levels database that keeps the current
/// level's set. Build it after the level manager and the lander.
void BuildLevelWorld(engine::Engine& engine, const WorldContent& world, float groundLine);

} // namespace game
