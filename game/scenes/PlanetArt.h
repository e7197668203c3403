#pragma once

#include "engine/render/Texture.h"

#include <string>

namespace engine
{
class PictureLibrary;
}

namespace game
{

/// The planet pictures that level data names ("Mars_Mountains", "Moon_Soil", ...), from the game's picture
/// library (assets/art/planet), repeating sideways. A name the library lacks gets the asteroid's picture of
/// the same kind ("_Soil" or else mountains) after the library's warning, so the level still has a ground.
engine::Texture PlanetTexture(const engine::PictureLibrary& pictures, const std::string& name);

/// The disc picture of the body a level's mountains name ("Jupiter_Mountains" → "Jupiter_Disc"), for the
/// giant planets and the outer worlds that flybys pass; empty for bodies seen only as ground.
std::string PlanetDiscPicture(const std::string& mountainsName);

} // namespace game
