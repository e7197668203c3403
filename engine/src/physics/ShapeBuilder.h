#pragma once

// Collects a collider's pieces in the plane, checked against the physics engine's limits.
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <cstddef>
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
/// enough, polygons of at most its corner limit. What it has to leave out, it counts. A builder that
/// lives on keeps its storage from shape to shape: shapes rebuilt every step (a turning piece of a body)
/// then cost no heap allocation once the largest has been seen.
class ShapeBuilder
{
public:
    /// The most corners of one convex piece.
    static int MaxPolygonVertices();

    ShapeBuilder() = default;
    ShapeBuilder(const Transform& placement, Vec2 origin) { Begin(placement, origin); }

    /// Forgets the pieces collected so far and starts on a shape with this placement and origin.
    void Begin(const Transform& placement, Vec2 origin);

    /// A local point of the collider's object in the plane, relative to the origin.
    Vec2 Map(Vec3 localPoint) const;
    /// How much the placement enlarges a radius: the larger of the x and y scale.
    float RadiusScale() const { return m_RadiusScale; }

    /// Adds a circle given in the plane.
    void AddCircle(Vec2 center, float radius);
    /// Adds the convex hull of points given in the plane, cut up when it has too many corners.
    void AddConvex(std::span<const Vec2> points);
    /// An empty list for a collider to map its points into before AddConvex; its room is kept.
    std::vector<Vec2>& PointBuffer();
    /// Counts a piece of the input that cannot be used.
    void Skip() { ++m_Skipped; }

    const std::vector<CirclePiece>& Circles() const { return m_Circles; }
    std::size_t PolygonCount() const { return m_PolygonEnds.size(); }
    /// Convex, counter-clockwise, within the corner limit; good until the next Begin.
    std::span<const Vec2> PolygonAt(std::size_t index) const;
    /// Pieces left out as too small or malformed.
    int Skipped() const { return m_Skipped; }

private:
    void AddCheckedPolygon(std::span<const Vec2> head, std::span<const Vec2> tail);

    Quat m_Rotation;
    Vec3 m_Scale;
    Vec3 m_Position;
    Vec2 m_Origin;
    float m_RadiusScale = 1.0f;
    std::vector<CirclePiece> m_Circles;
    // Every polygon's corners one after another; each polygon ends where its entry here says.
    std::vector<Vec2> m_Corners;
    std::vector<std::size_t> m_PolygonEnds;
    int m_Skipped = 0;
    // Working room of AddConvex and of the colliders' mapping.
    std::vector<Vec2> m_Sorted;
    std::vector<Vec2> m_Hull;
    std::vector<Vec2> m_Points;
};

} // namespace engine::detail
