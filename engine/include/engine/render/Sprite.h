#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine
{

/// A rectangle of a texture in pixels, origin at the picture's bottom-left corner.
struct SpriteRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend constexpr bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

/// A picture for a sprite renderer: a region of a texture, the point it hangs from, and its size in the
/// world.
struct Sprite
{
    Texture texture;
    SpriteRect rect;
    /// The sprite's origin as a fraction of the rectangle, from its bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100.0f;

    /// The whole image as one sprite.
    static Sprite FromImage(std::shared_ptr<const Image> image, float pixelsPerUnit = 100.0f,
                            Vec2 pivot = {0.5f, 0.5f});
    /// Width and height in world units.
    Vec2 WorldSize() const;
    /// Whether it has a picture and a positive size to draw.
    bool IsDrawable() const;

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

} // namespace engine
