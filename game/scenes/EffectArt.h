#pragma once

#include "engine/render/Image.h"

#include <memory>

namespace game
{

/// The pictures of the lander's effects, drawn in code in the art direction's colours until the art
/// exists. Each is made once and shared.
namespace EffectArt
{
/// The engine's flame: a white core going amber, then red and clear towards the tip, which points down.
std::shared_ptr<const engine::Image> Flame();
/// The free-fall badge: an amber ring around two white chevrons pointing down.
std::shared_ptr<const engine::Image> FreeFallBadge();
/// A piece of the broken lander: a jagged grey shard with a lit edge.
std::shared_ptr<const engine::Image> DebrisShard();
/// Darkened screen edges with thin green corner marks, framing the pad for a manual landing.
std::shared_ptr<const engine::Image> LandingVignette();
} // namespace EffectArt

} // namespace game
