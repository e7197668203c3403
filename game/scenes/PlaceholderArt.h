#pragma once

#include "engine/math/Color.h"
#include "engine/render/Image.h"

#include <memory>

namespace game
{

/// Simple pictures drawn in code, standing in for the art until it exists.
namespace PlaceholderArt
{
/// A filled disc, soft at the edge.
std::shared_ptr<const engine::Image> Disc(int diameter, engine::Color color);
/// A filled rectangle.
std::shared_ptr<const engine::Image> Rectangle(int width, int height, engine::Color color);
/// The loading screen's backdrop: a night sky over a planet's rim, with stars.
std::shared_ptr<const engine::Image> LoadingBackground(int width, int height);
/// The game's logo: a lander with its flame over a ringed planet, on a clear ground.
std::shared_ptr<const engine::Image> LoadingLogo(int size);
} // namespace PlaceholderArt

} // namespace game
