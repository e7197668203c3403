#pragma once

// Plane geometry for turning outlines into the convex pieces that the physics engine can simulate.
#include "engine/math/Math.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace engine::detail
{

using Polygon = std::vector<Vec2>;
/// Three indices into a point list, counter-clockwise.
using Triangle = std::array<int, 3>;

/// Twice the signed area: positive when the points run counter-clockwise.
double TwiceSignedArea(std::span<const Vec2> polygon);

/// The convex hull, counter-clockwise, without repeated or collinear points.
Polygon ConvexHull(std::span<const Vec2> points);
/// The same into `hull`, with `sorted` as working room: no heap allocation once both have the room.
void ConvexHull(std::span<const Vec2> points, Polygon& sorted, Polygon& hull);

/// Drops corners of a convex polygon that lie closer than minEdge to the corner kept before them or to the
/// line through their neighbours, so that every edge of the result is at least minEdge long.
Polygon DropShortEdges(Polygon polygon, float minEdge);
/// The same on the polygon itself.
void DropShortEdgesInPlace(Polygon& polygon, float minEdge);

/// Drops corners where the outline runs (almost) straight on, repeats included.
Polygon DropStraightCorners(Polygon polygon);

/// Cuts a convex polygon into fans of at most maxVertices corners that share its first corner.
std::vector<Polygon> SplitConvex(const Polygon& polygon, int maxVertices);

/// Calls fan(head, tail) for each piece SplitConvex makes, in its order, without making them: the piece's
/// corners are those of head followed by those of tail.
template <class Fan> void ForEachConvexFan(std::span<const Vec2> polygon, int maxVertices, Fan&& fan)
{
    const std::size_t count = polygon.size();
    const auto most = static_cast<std::size_t>(maxVertices);
    if (count <= most)
    {
        fan(polygon, std::span<const Vec2>{});
        return;
    }
    for (std::size_t start = 1; start + 1 < count; start += most - 2)
        fan(polygon.first(1), polygon.subspan(start, std::min(start + most - 1, count) - start));
}

/// Triangulates a simple polygon of either winding by ear clipping. Input that is not simple still ends,
/// with triangles that may overlap.
std::vector<Triangle> Triangulate(std::span<const Vec2> polygon);

/// Joins triangles that share an edge (the same two point indices) into convex polygons of at most
/// maxVertices corners. Triangles must be counter-clockwise.
std::vector<Polygon> MergeIntoConvex(std::span<const Vec2> points, std::span<const Triangle> triangles,
                                     int maxVertices);

} // namespace engine::detail
