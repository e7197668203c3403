#include "engine/geometry/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace engine::detail
{
namespace
{
// Turns smaller than this, relative to the edge lengths, count as straight.
constexpr double kStraightTurn = 1e-6;

double Cross(Vec2 origin, Vec2 a, Vec2 b)
{
    return (static_cast<double>(a.x) - origin.x) * (static_cast<double>(b.y) - origin.y) -
           (static_cast<double>(a.y) - origin.y) * (static_cast<double>(b.x) - origin.x);
}

double Distance(Vec2 a, Vec2 b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// Sign of the turn at b on the way a → b → c: +1 left, -1 right, 0 straight (within tolerance).
int Turn(Vec2 a, Vec2 b, Vec2 c)
{
    const double cross = Cross(a, b, c);
    const double scale = Distance(a, b) * Distance(b, c);
    if (std::fabs(cross) <= kStraightTurn * scale)
        return 0;
    return cross > 0.0 ? 1 : -1;
}

double DistanceToLine(Vec2 point, Vec2 a, Vec2 b)
{
    const double length = Distance(a, b);
    if (length == 0.0)
        return Distance(point, a);
    return std::fabs(Cross(a, b, point)) / length;
}

bool InsideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

using IndexPolygon = std::vector<int>;

// Index of the directed edge from `from` to `to` in the polygon, or -1.
int FindEdge(const IndexPolygon& polygon, int from, int to)
{
    const int count = static_cast<int>(polygon.size());
    for (int i = 0; i < count; ++i)
        if (polygon[i] == from && polygon[(i + 1) % count] == to)
            return i;
    return -1;
}

// The outline of two polygons that share an edge: p runs a → b at edgeInP, q runs b → a at edgeInQ.
IndexPolygon Join(const IndexPolygon& p, int edgeInP, const IndexPolygon& q, int edgeInQ)
{
    const int pCount = static_cast<int>(p.size());
    const int qCount = static_cast<int>(q.size());
    IndexPolygon joined;
    joined.reserve(p.size() + q.size() - 2);
    for (int i = 1; i <= pCount; ++i)
        joined.push_back(p[(edgeInP + i) % pCount]);
    for (int i = 2; i < qCount; ++i)
        joined.push_back(q[(edgeInQ + i) % qCount]);
    return joined;
}

// Convex with at most maxVertices real corners (straight ones do not count).
bool IsConvexWithin(std::span<const Vec2> points, const IndexPolygon& polygon, int maxVertices)
{
    const int count = static_cast<int>(polygon.size());
    int corners = 0;
    for (int i = 0; i < count; ++i)
    {
        const int turn = Turn(points[polygon[(i + count - 1) % count]], points[polygon[i]],
                              points[polygon[(i + 1) % count]]);
        if (turn < 0)
            return false;
        corners += turn;
    }
    return corners <= maxVertices;
}

Polygon WithoutStraightCorners(std::span<const Vec2> points, const IndexPolygon& polygon)
{
    const int count = static_cast<int>(polygon.size());
    Polygon corners;
    for (int i = 0; i < count; ++i)
        if (Turn(points[polygon[(i + count - 1) % count]], points[polygon[i]],
                 points[polygon[(i + 1) % count]]) != 0)
            corners.push_back(points[polygon[i]]);
    return corners;
}
} // namespace

double TwiceSignedArea(std::span<const Vec2> polygon)
{
    double area = 0.0;
    const std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % count];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area;
}

Polygon ConvexHull(std::span<const Vec2> points)
{
    Polygon sorted;
    Polygon hull;
    ConvexHull(points, sorted, hull);
    return hull;
}

void ConvexHull(std::span<const Vec2> points, Polygon& sorted, Polygon& hull)
{
    sorted.assign(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.size() < 3)
    {
        hull.assign(sorted.begin(), sorted.end());
        return;
    }

    // Andrew's monotone chain: lower hull left to right, then upper hull right to left. Every slot is
    // written before it is read, so what the room held before does not matter.
    hull.resize(sorted.size() * 2);
    std::size_t size = 0;
    for (const Vec2 point : sorted)
    {
        while (size >= 2 && Cross(hull[size - 2], hull[size - 1], point) <= 0.0)
            --size;
        hull[size++] = point;
    }
    const std::size_t lowerSize = size + 1;
    for (auto it = sorted.rbegin() + 1; it != sorted.rend(); ++it)
    {
        while (size >= lowerSize && Cross(hull[size - 2], hull[size - 1], *it) <= 0.0)
            --size;
        hull[size++] = *it;
    }
    hull.resize(size - 1);
}

Polygon DropShortEdges(Polygon polygon, float minEdge)
{
    DropShortEdgesInPlace(polygon, minEdge);
    return polygon;
}

void DropShortEdgesInPlace(Polygon& polygon, float minEdge)
{
    bool changed = true;
    while (changed && polygon.size() >= 3)
    {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() >= 3; ++i)
        {
            const std::size_t count = polygon.size();
            const Vec2 previous = polygon[(i + count - 1) % count];
            const Vec2 next = polygon[(i + 1) % count];
            if (Distance(polygon[i], previous) < minEdge ||
                DistanceToLine(polygon[i], previous, next) < minEdge * 0.5)
            {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
}

Polygon DropStraightCorners(Polygon polygon)
{
    bool changed = true;
    while (changed && polygon.size() >= 3)
    {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() >= 3; ++i)
        {
            const std::size_t count = polygon.size();
            if (Turn(polygon[(i + count - 1) % count], polygon[i], polygon[(i + 1) % count]) == 0)
            {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
    return polygon;
}

std::vector<Polygon> SplitConvex(const Polygon& polygon, int maxVertices)
{
    std::vector<Polygon> fans;
    ForEachConvexFan(polygon, maxVertices,
                     [&](std::span<const Vec2> head, std::span<const Vec2> tail)
                     {
                         Polygon& fan = fans.emplace_back(head.begin(), head.end());
                         fan.insert(fan.end(), tail.begin(), tail.end());
                     });
    return fans;
}

std::vector<Triangle> Triangulate(std::span<const Vec2> polygon)
{
    std::vector<int> remaining(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i)
        remaining[i] = static_cast<int>(i);
    if (TwiceSignedArea(polygon) < 0.0)
        std::reverse(remaining.begin(), remaining.end());

    std::vector<Triangle> triangles;
    auto cornerAt = [&](std::size_t i)
    {
        const std::size_t count = remaining.size();
        return Triangle{remaining[(i + count - 1) % count], remaining[i], remaining[(i + 1) % count]};
    };
    auto isEar = [&](std::size_t i)
    {
        const Triangle corner = cornerAt(i);
        const Vec2 a = polygon[corner[0]];
        const Vec2 b = polygon[corner[1]];
        const Vec2 c = polygon[corner[2]];
        if (Turn(a, b, c) <= 0)
            return false;
        for (const int other : remaining)
            if (other != corner[0] && other != corner[1] && other != corner[2] &&
                InsideOrOnTriangle(polygon[other], a, b, c))
                return false;
        return true;
    };

    std::size_t cursor = 0;
    while (remaining.size() > 3)
    {
        const std::size_t count = remaining.size();
        std::size_t chosen = count;
        for (std::size_t step = 0; step < count && chosen == count; ++step)
            if (isEar((cursor + step) % count))
                chosen = (cursor + step) % count;
        if (chosen == count)
        {
            // No clean ear: the outline touches or crosses itself. Cut the flattest corner so that the rest
            // still gets triangles.
            double flattest = std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < count; ++i)
            {
                const Triangle corner = cornerAt(i);
                const double cross =
                    std::fabs(Cross(polygon[corner[0]], polygon[corner[1]], polygon[corner[2]]));
                if (cross < flattest)
                {
                    flattest = cross;
                    chosen = i;
                }
            }
        }
        const Triangle corner = cornerAt(chosen);
        if (Turn(polygon[corner[0]], polygon[corner[1]], polygon[corner[2]]) > 0)
            triangles.push_back(corner);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(chosen));
        cursor = chosen % remaining.size();
    }
    if (remaining.size() == 3 &&
        Turn(polygon[remaining[0]], polygon[remaining[1]], polygon[remaining[2]]) > 0)
        triangles.push_back({remaining[0], remaining[1], remaining[2]});
    return triangles;
}

std::vector<Polygon> MergeIntoConvex(std::span<const Vec2> points, std::span<const Triangle> triangles,
                                     int maxVertices)
{
    std::vector<IndexPolygon> polygons;
    for (const Triangle& triangle : triangles)
        polygons.push_back({triangle[0], triangle[1], triangle[2]});
    std::vector<bool> alive(polygons.size(), true);
    // Directed edge → the polygon that had it last; checked on use since merges leave stale entries.
    std::map<std::pair<int, int>, int> edgeOwner;
    auto recordEdges = [&](int owner)
    {
        const IndexPolygon& polygon = polygons[owner];
        for (std::size_t i = 0; i < polygon.size(); ++i)
            edgeOwner[{polygon[i], polygon[(i + 1) % polygon.size()]}] = owner;
    };
    for (int i = 0; i < static_cast<int>(polygons.size()); ++i)
        recordEdges(i);

    auto tryMergeNeighbour = [&](int p)
    {
        const IndexPolygon& polygon = polygons[p];
        for (int edge = 0; edge < static_cast<int>(polygon.size()); ++edge)
        {
            const int from = polygon[edge];
            const int to = polygon[(edge + 1) % polygon.size()];
            const auto owner = edgeOwner.find({to, from});
            if (owner == edgeOwner.end() || owner->second == p || !alive[owner->second])
                continue;
            const int q = owner->second;
            const int edgeInQ = FindEdge(polygons[q], to, from);
            if (edgeInQ < 0)
                continue;
            IndexPolygon joined = Join(polygon, edge, polygons[q], edgeInQ);
            if (!IsConvexWithin(points, joined, maxVertices))
                continue;
            polygons[p] = std::move(joined);
            alive[q] = false;
            recordEdges(p);
            return true;
        }
        return false;
    };

    bool merged = true;
    while (merged)
    {
        merged = false;
        for (int p = 0; p < static_cast<int>(polygons.size()); ++p)
            while (alive[p] && tryMergeNeighbour(p))
                merged = true;
    }

    std::vector<Polygon> result;
    for (std::size_t i = 0; i < polygons.size(); ++i)
        if (alive[i])
            result.push_back(WithoutStraightCorners(points, polygons[i]));
    return result;
}

} // namespace engine::detail
