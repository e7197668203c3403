#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <string>

namespace game
{

struct LevelSettings;

/// Turns a texture name of the level data into the texture; the scene builder gives the planet's
/// controllers the game's picture library.
using TextureByName = std::function<engine::Texture(const std::string& name)>;

/// Puts the current level's picture for this object's surface on the shared material of the mesh
/// renderer on its own object, on its first frame: every mesh sharing that material shows it.
class PlanetTextureController : public engine::Component
{
public:
    TextureByName Textures;

protected:
    void OnFirstFrame() override;
    /// The texture name this surface takes from the level.
    virtual const std::string& TextureName(const LevelSettings& level) const = 0;
};

/// The mountains mesh shows the level's PlanetMountains.
class MountainsMeshController : public engine::ComponentOf<MountainsMeshController, PlanetTextureController>
{
protected:
    const std::string& TextureName(const LevelSettings& level) const override;
};

/// The ground mesh shows the level's PlanetSoil.
class SoilMeshController : public engine::ComponentOf<SoilMeshController, PlanetTextureController>
{
protected:
    const std::string& TextureName(const LevelSettings& level) const override;
};

} // namespace game
