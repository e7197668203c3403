#pragma once

#include "engine/math/Color.h"

namespace game
{

/// The lander's effects: the names of their pictures (assets/art/effects) and the art direction's colours
/// that their particles and tints use.
namespace EffectArt
{
inline constexpr engine::Color CautionAmber{1.0f, 0.690f, 0.125f, 1.0f};
inline constexpr engine::Color WarningRed{1.0f, 0.302f, 0.302f, 1.0f};

/// The engine's flame: a white core going amber, then red and clear towards the tip, which points down.
inline constexpr const char* Flame = "Flame";
/// The free-fall badge: an amber ring around two white chevrons pointing down.
inline constexpr const char* FreeFallBadge = "FreeFallBadge";
/// Red corner brackets framing the lander: the mark of a hardcore level.
inline constexpr const char* HardcoreFrame = "HardcoreFrame";
/// A piece of the broken lander, the crash debris particles' picture.
inline constexpr const char* DebrisShard = "DebrisShard";
/// Darkened screen edges with thin green corner marks, framing the pad for a manual landing.
inline constexpr const char* LandingVignette = "LandingVignette";
} // namespace EffectArt

} // namespace game
