#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <functional>

namespace game
{

struct LevelSettings;

/// Shows the current level's planet disc (a giant planet or an outer world seen on a flyby) on the sprite
/// renderer of its own object, from its first frame. A level without a disc leaves the renderer off.
class PlanetDiscController : public engine::ComponentOf<PlanetDiscController>
{
public:
    /// The disc of a level; a sprite that cannot be drawn means none.
    std::function<engine::Sprite(const LevelSettings& level)> DiscFor;

protected:
    void OnFirstFrame() override;
};

} // namespace game
