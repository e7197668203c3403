#pragma once

#include "engine/geometry/Image.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SpriteOutline.h"

#include <memory>
#include <vector>

namespace engine
{

/// One or more closed paths of points in the object's local x-y plane; each path is a filled polygon of
/// either winding (concave ones too). Made by hand or traced from a sprite's solid pixels.
class PolygonCollider2D final : public ComponentOf<PolygonCollider2D, Collider>
{
public:
    using Path = std::vector<Vec2>;

    PolygonCollider2D() = default;
    /// Paths traced from the solid pixels of a sprite's picture.
    PolygonCollider2D(const Image& sprite, const SpriteOutlineOptions& options);

    /// The paths as given.
    const std::vector<Path>& Paths() const { return *m_Paths; }
    /// Replaces every path.
    void SetPaths(std::vector<Path> paths);
    /// Replaces the paths with the outline of a sprite's solid pixels.
    void SetPathsFromSprite(const Image& sprite, const SpriteOutlineOptions& options);

private:
    using Piece = std::vector<Vec2>;

    void AppendShapes(detail::ShapeBuilder& builder) const override;

    // Shared between copies, as the pieces are: copying a collider then allocates nothing.
    std::shared_ptr<const std::vector<Path>> m_Paths = std::make_shared<const std::vector<Path>>();
    // The paths cut into convex pieces once, in local space, and shared with copies of this collider.
    std::shared_ptr<const std::vector<Piece>> m_Pieces = std::make_shared<const std::vector<Piece>>();
};

} // namespace engine
