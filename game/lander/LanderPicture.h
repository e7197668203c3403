#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game
{

struct LevelSettings;

/// The lander's picture for a level: "Lander_<Shape>_<Livery>". The shape is the mission's silhouette
/// (a probe for flybys, the two-stage lander for crewed landings, a saucer under its parachute on Titan,
/// the petalled sphere of the Soviet landers, the US landers by body and era, a box on four legs for the
/// recent landers of other nations); the livery is the nation's, by its index in the level file's
/// nations (USSR, USA, Europe, China, Japan, India), or "Generic" past them.
std::string LanderPictureFor(const LevelSettings& level);

/// Shows the current level's lander picture on the sprite renderer of its own object, from its first frame:
/// the scene is built before the level manager knows the level. Without a level manager the built picture
/// stays.
class LanderPictureChooser : public engine::ComponentOf<LanderPictureChooser>
{
public:
    /// The picture's base pixels per world unit.
    float BasePixelsPerUnit = 40.0f;

protected:
    void OnFirstFrame() override;
};

} // namespace game
