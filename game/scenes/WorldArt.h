#pragma once

#include "engine/math/Math.h"
#include "engine/render/Sprite.h"

#include <string_view>

namespace engine
{
class Engine;
}

namespace game
{

/// The pictures of the level world by name ("Moon_Rock_A", "Mars_DustCloud", ...), from the game's picture
/// library (assets/art/world). Sizes come from the base copy, so a picture shows the same at either density.
/// An unknown name gives a sprite without a picture (the library warns, naming it): nothing is drawn and
/// nothing collides, but the level still plays.

/// The picture as a sprite `height` world units tall, at the screen's density.
engine::Sprite WorldSprite(const engine::Engine& engine, std::string_view picture, float height,
                           engine::Vec2 pivot = {0.5f, 0.5f});
/// The same sprite at base density: what outlines are traced from, so that physics never depends on the
/// screen.
engine::Sprite WorldOutlineSprite(const engine::Engine& engine, std::string_view picture, float height,
                                  engine::Vec2 pivot = {0.5f, 0.5f});

} // namespace game
