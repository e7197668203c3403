#pragma once

namespace engine
{
class GameObject;
class PolygonCollider2D;
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace game
{

/// Gives a 2D polygon shape the outline of the solid pixels of the renderer's sprite, mirrored as the
/// sprite is shown, so that the shape matches what the eye sees. A renderer without a picture gives
/// no paths.
void SetOutlineFromSprite(engine::PolygonCollider2D& shape, const engine::SpriteRenderer& renderer);
/// The same, traced from `traced` (the renderer's picture at another density, of the same world size)
/// instead of the sprite shown.
void SetOutlineFromSprite(engine::PolygonCollider2D& shape, const engine::SpriteRenderer& renderer,
                          const engine::Sprite& traced);

/// Adds such a shape to the renderer's object.
engine::PolygonCollider2D& AddOutlineShape(engine::GameObject& object, const engine::SpriteRenderer& renderer,
                                           bool isTrigger);

} // namespace game
