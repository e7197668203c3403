#include "engine/physics/PolygonCollider2D.h"

#include "ShapeBuilder.h"
#include "engine/geometry/ConvexDecomposition.h"

#include <cmath>

namespace engine
{
namespace
{
// Points the ear clipping can work with: finite, no repeats, no straight corners.
detail::Polygon CleanPath(const std::vector<Vec2>& path)
{
    detail::Polygon finite;
    for (const Vec2 point : path)
        if (std::isfinite(point.x) && std::isfinite(point.y))
            finite.push_back(point);
    return detail::DropStraightCorners(std::move(finite));
}

std::vector<detail::Polygon> CutIntoConvexPieces(const std::vector<PolygonCollider2D::Path>& paths)
{
    std::vector<detail::Polygon> pieces;
    for (const auto& path : paths)
    {
        const detail::Polygon clean = CleanPath(path);
        if (clean.size() < 3)
            continue;
        const std::vector<detail::Triangle> triangles = detail::Triangulate(clean);
        for (detail::Polygon& piece :
             detail::MergeIntoConvex(clean, triangles, detail::ShapeBuilder::MaxPolygonVertices()))
            pieces.push_back(std::move(piece));
    }
    return pieces;
}
} // namespace

PolygonCollider2D::PolygonCollider2D(const Image& sprite, const SpriteOutlineOptions& options)
{
    SetPathsFromSprite(sprite, options);
}

void PolygonCollider2D::SetPaths(std::vector<Path> paths)
{
    m_Pieces = std::make_shared<const std::vector<Piece>>(CutIntoConvexPieces(paths));
    m_Paths = std::make_shared<const std::vector<Path>>(std::move(paths));
    MarkShapeChanged();
}

void PolygonCollider2D::SetPathsFromSprite(const Image& sprite, const SpriteOutlineOptions& options)
{
    SetPaths(TraceSpriteOutline(sprite, options));
}

void PolygonCollider2D::AppendShapes(detail::ShapeBuilder& builder) const
{
    for (const Piece& piece : *m_Pieces)
    {
        std::vector<Vec2>& mapped = builder.PointBuffer();
        for (const Vec2 point : piece)
            mapped.push_back(builder.Map({point.x, point.y, 0.0f}));
        builder.AddConvex(mapped);
    }
}

} // namespace engine
