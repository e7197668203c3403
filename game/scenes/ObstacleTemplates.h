#pragma once

#include "engine/render/Sprite.h"
#include "game/scenes/WorldSetsData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Engine;
class GameObject;
} // namespace engine

namespace game
{

/// The template holder of one obstacle field: a template whose children are the obstacles, inactive so
/// that copies come alive only once placed. Each gets its picture, the outline traced from the picture's
/// pixels, a solid model of that outline as its exact collider and the coarse sphere around it, prepared
/// by the authoring tools as an editor would.
engine::GameObject& BuildObstacleDatabase(engine::Engine& engine, const ObstacleFieldData& field,
                                          std::string_view setName);

/// The ground obstacle template that the landing-rock spawner copies: a rock sprite with a coarse
/// sphere, on a body named as a planet obstacle.
engine::GameObject& BuildLandingRockTemplate(engine::Engine& engine);
/// The landing rocks' pictures as sprites that stand on the ground line.
std::vector<engine::Sprite> LandingRockSprites(const engine::Engine& engine,
                                               const std::vector<std::string>& pictures);
/// The same pictures at base density, for the rocks' outlines.
std::vector<engine::Sprite> LandingRockOutlines(const engine::Engine& engine,
                                                const std::vector<std::string>& pictures);

} // namespace game
