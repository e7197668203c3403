#include "game/scenes/PlanetArt.h"

#include "engine/render/PictureLibrary.h"

namespace game
{

engine::Texture PlanetTexture(const engine::PictureLibrary& pictures, const std::string& name)
{
    engine::Picture picture = pictures.Get(name);
    if (!picture)
        picture = pictures.Get(name.ends_with("_Soil") ? "Asteroid_Soil" : "Asteroid_Mountains");
    return {picture.image, engine::TextureFilter::Bilinear, engine::TextureWrap::Repeat};
}

} // namespace game
