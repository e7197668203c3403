#pragma once

#include "engine/math/Math.h"

namespace engine
{

/// An axis-aligned screen rectangle in pixels, origin at the bottom-left corner.
struct UiRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// Whether a screen point lies inside; the left and bottom edges count, the right and top do not, so
    /// a tap on the line between two touching buttons hits exactly one.
    bool Contains(Vec2 point) const
    {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    friend constexpr bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace engine
