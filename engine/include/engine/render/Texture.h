#pragma once

#include "engine/geometry/Image.h"

#include <memory>

namespace engine
{

/// How a texture is read between its pixels.
enum class TextureFilter
{
    Bilinear,
    Point,
};

/// What a texture shows outside 0..1.
enum class TextureWrap
{
    Clamp,
    Repeat,
};

/// A picture as a material or sprite samples it. The image is shared and read as fixed: to change the
/// pixels, hand over a new image.
struct Texture
{
    std::shared_ptr<const Image> image;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

    /// Whether there is a valid picture to show.
    bool IsValid() const { return image && image->IsValid(); }

    friend bool operator==(const Texture&, const Texture&) = default;
};

} // namespace engine
