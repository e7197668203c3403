#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine
{

/// Shows a sprite as a flat picture in the scene, in its object's x-y plane around the object's origin.
/// Sprites are drawn after the opaque surfaces, alpha-blended, by SortingOrder and then from the farthest
/// to the nearest. A disabled renderer shows nothing.
class SpriteRenderer : public ComponentOf<SpriteRenderer>
{
public:
    /// The picture; one without a texture shows nothing.
    engine::Sprite Sprite;
    /// Multiplies the picture's colours; alpha fades it.
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Mirrors the picture about the pivot, left to right.
    bool FlipX = false;
    /// Mirrors the picture about the pivot, top to bottom.
    bool FlipY = false;
    /// Higher orders are drawn over lower ones, whatever their distance.
    int SortingOrder = 0;
    /// The material to draw with (its main texture is the sprite's); nullptr uses the built-in "Unlit",
    /// transparent.
    std::shared_ptr<Material> SharedMaterial;
};

} // namespace engine
