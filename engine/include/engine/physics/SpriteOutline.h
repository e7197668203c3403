#pragma once

#include "engine/geometry/Image.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine
{

/// How a sprite's picture becomes an outline in the sprite's local units.
struct SpriteOutlineOptions
{
    /// Pixels at least this opaque (0-255) count as solid.
    std::uint8_t alphaThreshold = 128;
    /// Pixels per world unit of the sprite.
    float pixelsPerUnit = 100.0f;
    /// The sprite's origin as a fraction of its width and height, from the bottom left.
    Vec2 pivot{0.5f, 0.5f};
    /// How far, in pixels, the simplified outline may stray from the pixel edges.
    float simplifyTolerance = 1.0f;
};

/// The outlines around the solid pixels of a picture, one closed path (counter-clockwise) per separate
/// region, in the sprite's local units around its pivot. Holes inside a region are filled. A picture that
/// is empty or whose buffer does not match its size gives no path and a warning.
std::vector<std::vector<Vec2>> TraceSpriteOutline(const Image& image, const SpriteOutlineOptions& options);

} // namespace engine
