#include "engine/physics/MeshCollider.h"

#include "ShapeBuilder.h"
#include "engine/geometry/ConvexDecomposition.h"

#include <cmath>
#include <map>
#include <tuple>

namespace engine
{
namespace
{
// Front and back faces cover a closed mesh's outline once each; the outline is convex when the kept
// faces cover about as much as the hull.
constexpr double kConvexAreaTolerance = 1e-4;

bool IsFinite(Vec3 point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// Projected points with copies of a vertex (split for normals or texture seams) joined, so that
// neighbouring triangles share the indices of their common edge.
struct WeldedPoints
{
    std::vector<Vec2> points;
    std::vector<int> indexOfVertex;
};

WeldedPoints WeldAndProject(const Mesh& mesh, const detail::ShapeBuilder& builder)
{
    WeldedPoints welded;
    std::map<std::tuple<float, float, float>, int> seen;
    for (const Vec3 vertex : mesh.vertices)
    {
        const auto key = std::make_tuple(vertex.x, vertex.y, vertex.z);
        const auto found = IsFinite(vertex) ? seen.find(key) : seen.end();
        if (found != seen.end())
        {
            welded.indexOfVertex.push_back(found->second);
            continue;
        }
        const int index = static_cast<int>(welded.points.size());
        welded.points.push_back(builder.Map(vertex));
        welded.indexOfVertex.push_back(index);
        if (IsFinite(vertex))
            seen.emplace(key, index);
    }
    return welded;
}
} // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh)
{
    m_Mesh = std::move(mesh);
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    MarkShapeChanged();
}

void MeshCollider::AppendShapes(detail::ShapeBuilder& builder) const
{
    if (!m_Mesh)
        return;
    if (!m_Convex)
    {
        AppendOutline(builder);
        return;
    }
    std::vector<Vec2>& projected = builder.PointBuffer();
    for (const Vec3 vertex : m_Mesh->vertices)
        projected.push_back(builder.Map(vertex));
    builder.AddConvex(projected);
}

void MeshCollider::AppendOutline(detail::ShapeBuilder& builder) const
{
    const Mesh& mesh = *m_Mesh;
    const WeldedPoints welded = WeldAndProject(mesh, builder);
    if (mesh.triangles.size() % 3 != 0)
        builder.Skip();

    // Faces seen edge-on cover nothing and drop out. Of the rest, keep the side that faces the viewer
    // (the larger one, so a mirrored object works too).
    std::vector<detail::Triangle> front;
    std::vector<detail::Triangle> back;
    double frontArea = 0.0;
    double backArea = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
    {
        const std::uint32_t a = mesh.triangles[i];
        const std::uint32_t b = mesh.triangles[i + 1];
        const std::uint32_t c = mesh.triangles[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size())
        {
            builder.Skip();
            continue;
        }
        const detail::Triangle triangle{welded.indexOfVertex[a], welded.indexOfVertex[b],
                                        welded.indexOfVertex[c]};
        const Vec2 corners[] = {welded.points[triangle[0]], welded.points[triangle[1]],
                                welded.points[triangle[2]]};
        const double area = detail::TwiceSignedArea(corners);
        if (area > 0.0)
        {
            front.push_back(triangle);
            frontArea += area;
        }
        else if (area < 0.0)
        {
            back.push_back({triangle[0], triangle[2], triangle[1]});
            backArea -= area;
        }
        else if (std::isnan(area))
        {
            builder.Skip();
        }
    }
    const bool keepFront = frontArea >= backArea;
    const std::vector<detail::Triangle>& kept = keepFront ? front : back;
    const double keptArea = keepFront ? frontArea : backArea;
    if (kept.empty())
        return;

    std::vector<Vec2> covered;
    covered.reserve(kept.size() * 3);
    for (const detail::Triangle& triangle : kept)
        for (const int index : triangle)
            covered.push_back(welded.points[index]);
    const detail::Polygon hull = detail::ConvexHull(covered);
    if (std::fabs(keptArea - detail::TwiceSignedArea(hull)) <= kConvexAreaTolerance * keptArea)
    {
        builder.AddConvex(hull);
        return;
    }
    for (const detail::Polygon& piece :
         detail::MergeIntoConvex(welded.points, kept, detail::ShapeBuilder::MaxPolygonVertices()))
        builder.AddConvex(piece);
}

} // namespace engine
