#include "engine/render/Sprite.h"

namespace engine
{

Sprite Sprite::FromImage(std::shared_ptr<const Image> image, float pixelsPerUnit, Vec2 pivot)
{
    Sprite sprite;
    if (image)
        sprite.rect = {0.0f, 0.0f, static_cast<float>(image->width), static_cast<float>(image->height)};
    sprite.texture.image = std::move(image);
    sprite.pivot = pivot;
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Vec2 Sprite::WorldSize() const
{
    if (pixelsPerUnit <= 0.0f)
        return {};
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

bool Sprite::IsDrawable() const
{
    return texture.IsValid() && rect.width > 0.0f && rect.height > 0.0f && pixelsPerUnit > 0.0f;
}

} // namespace engine
