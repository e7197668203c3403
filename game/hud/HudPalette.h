#pragma once

#include "engine/math/Color.h"

namespace game
{

/// The instruments' colours.
namespace HudPalette
{
inline constexpr engine::Color Go{0.224f, 0.898f, 0.549f, 1.0f};
inline constexpr engine::Color Caution{1.0f, 0.690f, 0.125f, 1.0f};
inline constexpr engine::Color Warning{1.0f, 0.302f, 0.302f, 1.0f};
inline constexpr engine::Color Info{0.298f, 0.788f, 0.941f, 1.0f};
inline constexpr engine::Color TextWhite{0.949f, 0.961f, 1.0f, 1.0f};
} // namespace HudPalette

} // namespace game
