#include "game/scenes/PlanetArt.h"

#include "engine/render/PictureLibrary.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game
{

namespace
{
// Flybys of these see the whole planet below, as a disc filling the lower screen.
constexpr std::array<std::string_view, 4> kBodiesWithDisc{"Jupiter", "Saturn", "Neptune", "Pluto"};
} // namespace

engine::Texture PlanetTexture(const engine::PictureLibrary& pictures, const std::string& name)
{
    engine::Picture picture = pictures.Get(name);
    if (!picture)
        picture = pictures.Get(name.ends_with("_Soil") ? "Asteroid_Soil" : "Asteroid_Mountains");
    return {picture.image, engine::TextureFilter::Bilinear, engine::TextureWrap::Repeat};
}

std::string PlanetDiscPicture(const std::string& mountainsName)
{
    const std::string body = mountainsName.substr(0, mountainsName.find('_'));
    if (std::find(kBodiesWithDisc.begin(), kBodiesWithDisc.end(), body) == kBodiesWithDisc.end())
        return {};
    return body + "_Disc";
}

} // namespace game
