#pragma once

#include "engine/math/Math.h"

namespace engine
{
class Engine;
class Text;
} // namespace engine

namespace game
{

/// What the four floating award texts share: how opaque a text is at a point of its life, and how high
/// over its manager's lower edge a world point stands.
namespace FloatingText
{
/// The canvas height, in units, that the managers' rectangles are laid out for.
inline constexpr float CanvasReferenceHeight = 540.0f;
/// Below this much life left a text removes itself.
inline constexpr float LifeLeftToRemove = 0.001f;

/// Fully transparent while more life is left than the fade lasts, then fading linearly to 0.
float Opacity(float timeToLive, float showingDuration);
/// Real seconds since the last frame, held at 0 while the level manager freezes the scene for pictures.
float RealFrameSeconds(engine::Engine& engine);
/// Sets the text's opacity, keeping its red, green and blue.
void SetOpacity(engine::Text& text, float opacity);
/// The height of the world point over the lower edge of a 540-unit-high rectangle that spans the main
/// camera's view; not clamped, so a point outside the view still yields a place. 0 without a camera.
float AnchoredHeight(engine::Engine& engine, engine::Vec3 worldPoint);
} // namespace FloatingText

} // namespace game
