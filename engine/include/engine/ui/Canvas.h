#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine
{

/// The root of a UI: fills the screen, scales its elements with the screen size and draws them each
/// frame in its sorting order. Elements are its object's descendants; a canvas inside another canvas is
/// drawn as a plain element of the outer one.
class Canvas final : public ComponentOf<Canvas>
{
public:
    /// The screen size, in canvas units, that the elements are laid out for.
    Vec2 ReferenceResolution{1080.0f, 1920.0f};
    /// 0 scales by the screen width against the reference width, 1 by the height; values between blend
    /// the two logarithmically, so 0.5 keeps the area in balance.
    float MatchWidthOrHeight = 0.0f;
    /// Canvases draw from the lowest order to the highest (the last on top); equal orders keep creation
    /// order.
    int SortingOrder = 0;
    /// Multiplies the opacity of everything on the canvas, for fading it as a whole; kept in [0, 1].
    float Alpha = 1.0f;

    /// Pixels per canvas unit on a screen of the given size in pixels.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    /// Pixels per canvas unit on the engine's current screen.
    float ScaleFactor() const;
};

} // namespace engine
