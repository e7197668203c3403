#include "game/world/SpriteOutlineShape.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

void SetOutlineFromSprite(engine::PolygonCollider2D& shape, const engine::SpriteRenderer& renderer)
{
    SetOutlineFromSprite(shape, renderer, renderer.Sprite);
}

void SetOutlineFromSprite(engine::PolygonCollider2D& shape, const engine::SpriteRenderer& renderer,
                          const engine::Sprite& sprite)
{
    if (!sprite.texture.IsValid())
    {
        shape.SetPaths({});
        return;
    }
    engine::SpriteOutlineOptions options;
    options.pixelsPerUnit = sprite.pixelsPerUnit;
    options.pivot = sprite.pivot;
    std::vector<engine::PolygonCollider2D::Path> paths =
        engine::TraceSpriteOutline(*sprite.texture.image, options);
    for (engine::PolygonCollider2D::Path& path : paths)
        for (engine::Vec2& point : path)
        {
            if (renderer.FlipX)
                point.x = -point.x;
            if (renderer.FlipY)
                point.y = -point.y;
        }
    shape.SetPaths(std::move(paths));
}

engine::PolygonCollider2D& AddOutlineShape(engine::GameObject& object, const engine::SpriteRenderer& renderer,
                                           bool isTrigger)
{
    engine::PolygonCollider2D& shape = object.AddComponent<engine::PolygonCollider2D>();
    shape.SetIsTrigger(isTrigger);
    SetOutlineFromSprite(shape, renderer);
    return shape;
}

} // namespace game
