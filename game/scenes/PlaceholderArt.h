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
/// The landing pad: a dark platform with a lit edge and a beacon light every `lightSpacing` pixels.
std::shared_ptr<const engine::Image> LandingPad(int width, int height, int lightSpacing);
} // namespace PlaceholderArt

} // namespace game
