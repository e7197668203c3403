#pragma once

#include "engine/math/Color.h"
#include "engine/render/Image.h"

#include <memory>

namespace game
{

/// The pictures of the lander's effects, drawn in code in the art direction's colours until the art
/// exists. Each is made once and shared.
namespace EffectArt
{
/// The art direction's colours that the effects use.
inline constexpr engine::Color TextWhite{0.949f, 0.961f, 1.0f, 1.0f};
inline constexpr engine::Color CautionAmber{1.0f, 0.690f, 0.125f, 1.0f};
inline constexpr engine::Color WarningRed{1.0f, 0.302f, 0.302f, 1.0f};
inline constexpr engine::Color GoGreen{0.224f, 0.898f, 0.549f, 1.0f};
inline constexpr engine::Color SpaceBase{0.027f, 0.043f, 0.102f, 1.0f};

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
