#pragma once

// Collects a collider's pieces in the plane, checked against the physics engine's limits.
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace engine::detail
{

/// A circle piece.
struct CirclePiece
{
    Vec2 center;
    float radius = 0.0f;
};

/// Maps a collider's local points into the plane, relative to the origin of the body that will carry
/// them, and keeps the pieces the physics engine accepts: circles and convex polygons that are big
/// enough, polygons of at most its corner limit. What it has to leave out, it counts.
class ShapeBuilder
{
public:
    /// The most corners of one convex piece.
    static int MaxPolygonVertices();

    ShapeBuilder(const Transform& placement, Vec2 origin);

    /// A local point of the collider's object in the plane, relative to the origin.
    Vec2 Map(Vec3 localPoint) const;
    /// How much the placement enlarges a radius: the larger of the x and y scale.
    float RadiusScale() const { return m_RadiusScale; }

    /// Adds a circle given in the plane.
    void AddCircle(Vec2 center, float radius);
    /// Adds the convex hull of points given in the plane, cut up when it has too many corners.
    void AddConvex(std::span<const Vec2> points);
    /// Counts a piece of the input that cannot be used.
    void Skip() { ++m_Skipped; }

    const std::vector<CirclePiece>& Circles() const { return m_Circles; }
    /// Convex, counter-clockwise, each within the corner limit.
    const std::vector<std::vector<Vec2>>& Polygons() const { return m_Polygons; }
    /// Pieces left out as too small or malformed.
    int Skipped() const { return m_Skipped; }

private:
    void AddCheckedPolygon(std::vector<Vec2> polygon);

    Quat m_Rotation;
    Vec3 m_Scale;
    Vec3 m_Position;
    Vec2 m_Origin;
    float m_RadiusScale;
    std::vector<CirclePiece> m_Circles;
    std::vector<std::vector<Vec2>> m_Polygons;
    int m_Skipped = 0;
};

} // namespace engine::detail
