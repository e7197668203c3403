#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <string>

namespace game
{

/// The planet pictures that level data names ("Mars_Mountains", "Moon_Soil", ...). A PNG of that name in
/// the assets' "textures" folder wins, so that real art is a data change; otherwise the picture is drawn
/// in code in the body's colours: "<Body>_Mountains" a rock face with strata, "<Body>_Soil" a ground
/// strip with craters (airless bodies) or dunes. A name with an unknown body gets the grey of asteroids.
/// Pictures repeat sideways and are kept after the first request.
engine::Texture PlanetTexture(const std::filesystem::path& assetsRoot, const std::string& name);

} // namespace game
