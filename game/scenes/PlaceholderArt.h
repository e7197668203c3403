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
/// The lander: a body with two legs.
std::shared_ptr<const engine::Image> Lander(int width, int height);
} // namespace PlaceholderArt

} // namespace game
