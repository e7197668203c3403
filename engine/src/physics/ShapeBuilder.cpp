#include "ShapeBuilder.h"

#include "engine/geometry/ConvexDecomposition.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine::detail
{
namespace
{
// Box2D welds corners closer than half its slop and asserts on polygons with fewer than three corners
// left or almost no area; pieces kept here stay well clear of both.
constexpr float kMinEdge = 2.0f * b2_linearSlop;
constexpr double kMinTwiceArea = 2.0 * kMinEdge * kMinEdge;
constexpr float kMinRadius = b2_linearSlop;

bool IsFinite(Vec2 point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Box2D's welding compares every pair of corners, not just neighbours.
bool CornersApart(std::span<const Vec2> polygon)
{
    for (std::size_t i = 0; i < polygon.size(); ++i)
        for (std::size_t j = i + 1; j < polygon.size(); ++j)
            if (std::hypot(polygon[i].x - polygon[j].x, polygon[i].y - polygon[j].y) < b2_linearSlop)
                return false;
    return true;
}
} // namespace

int ShapeBuilder::MaxPolygonVertices()
{
    return b2_maxPolygonVertices;
}

void ShapeBuilder::Begin(const Transform& placement, Vec2 origin)
{
    m_Rotation = placement.Rotation();
    m_Scale = placement.LossyScale();
    m_Position = placement.Position();
    m_Origin = origin;
    m_RadiusScale = std::max(std::fabs(m_Scale.x), std::fabs(m_Scale.y));
    m_Circles.clear();
    m_Corners.clear();
    m_PolygonEnds.clear();
    m_Skipped = 0;
}

Vec2 ShapeBuilder::Map(Vec3 localPoint) const
{
    const Vec3 world = m_Rotation.Rotate(Vec3::Scale(m_Scale, localPoint)) + m_Position;
    return Vec2{world.x, world.y} - m_Origin;
}

void ShapeBuilder::AddCircle(Vec2 center, float radius)
{
    if (!IsFinite(center) || !std::isfinite(radius) || radius < kMinRadius)
    {
        Skip();
        return;
    }
    m_Circles.push_back({center, radius});
}

void ShapeBuilder::AddConvex(std::span<const Vec2> points)
{
    if (!std::all_of(points.begin(), points.end(), IsFinite))
    {
        Skip();
        return;
    }
    ConvexHull(points, m_Sorted, m_Hull);
    DropShortEdgesInPlace(m_Hull, kMinEdge);
    ForEachConvexFan(m_Hull, MaxPolygonVertices(),
                     [this](std::span<const Vec2> head, std::span<const Vec2> tail)
                     { AddCheckedPolygon(head, tail); });
}

std::vector<Vec2>& ShapeBuilder::PointBuffer()
{
    m_Points.clear();
    return m_Points;
}

std::span<const Vec2> ShapeBuilder::PolygonAt(std::size_t index) const
{
    const std::size_t begin = index == 0 ? 0 : m_PolygonEnds[index - 1];
    return std::span<const Vec2>(m_Corners).subspan(begin, m_PolygonEnds[index] - begin);
}

void ShapeBuilder::AddCheckedPolygon(std::span<const Vec2> head, std::span<const Vec2> tail)
{
    const std::size_t begin = m_Corners.size();
    m_Corners.insert(m_Corners.end(), head.begin(), head.end());
    m_Corners.insert(m_Corners.end(), tail.begin(), tail.end());
    const std::span<const Vec2> polygon = std::span<const Vec2>(m_Corners).subspan(begin);
    if (polygon.size() < 3 || TwiceSignedArea(polygon) < kMinTwiceArea || !CornersApart(polygon))
    {
        m_Corners.resize(begin);
        Skip();
        return;
    }
    m_PolygonEnds.push_back(m_Corners.size());
}

} // namespace engine::detail
