#include "engine/render/MeshBuilder.h"

#include "engine/geometry/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{
namespace
{
std::uint32_t Index(std::size_t value)
{
    return static_cast<std::uint32_t>(value);
}

void AddQuadTriangles(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c, a, c, d});
}

/// Running length along a line, normalised to 0..1 (evenly spread when the line has no length).
std::vector<float> LengthFractions(std::span<const Vec2> points, bool closed)
{
    const std::size_t count = points.size() + (closed ? 1 : 0);
    std::vector<float> fractions(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i)
    {
        const Vec2 step = points[i % points.size()] - points[i - 1];
        fractions[i] = fractions[i - 1] + std::sqrt(step.x * step.x + step.y * step.y);
    }
    const float total = fractions.back();
    for (std::size_t i = 0; i < count; ++i)
        fractions[i] =
            total > 0.0f ? fractions[i] / total : static_cast<float>(i) / static_cast<float>(count - 1);
    return fractions;
}

void AddCap(Mesh& mesh, std::span<const Vec2> outline, const std::vector<detail::Triangle>& triangles,
            float z, bool facingFront)
{
    auto [minX, maxX] =
        std::minmax_element(outline.begin(), outline.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    auto [minY, maxY] =
        std::minmax_element(outline.begin(), outline.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    const float width = maxX->x - minX->x;
    const float height = maxY->y - minY->y;
    const std::uint32_t first = Index(mesh.vertices.size());
    for (Vec2 point : outline)
    {
        mesh.vertices.push_back({point.x, point.y, z});
        mesh.uvs.push_back({width > 0.0f ? (point.x - minX->x) / width : 0.0f,
                            height > 0.0f ? (point.y - minY->y) / height : 0.0f});
    }
    for (const detail::Triangle& triangle : triangles)
    {
        const auto corner = [&](int i) { return first + static_cast<std::uint32_t>(triangle[i]); };
        if (facingFront)
            mesh.triangles.insert(mesh.triangles.end(), {corner(0), corner(1), corner(2)});
        else
            mesh.triangles.insert(mesh.triangles.end(), {corner(0), corner(2), corner(1)});
    }
}
} // namespace

Mesh BuildQuadMesh(float width, float height)
{
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    Mesh mesh;
    mesh.vertices = {{-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}};
    mesh.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    AddQuadTriangles(mesh, 0, 1, 2, 3);
    return mesh;
}

Mesh BuildGradientQuadMesh(float width, float height, std::span<const GradientStop> stops)
{
    std::vector<GradientStop> rows;
    float previous = 0.0f;
    for (const GradientStop& stop : stops)
    {
        previous = std::clamp(stop.fromTop, previous, 1.0f);
        rows.push_back({previous, stop.color});
    }
    if (rows.empty())
        return BuildQuadMesh(width, height);
    if (rows.front().fromTop > 0.0f)
        rows.insert(rows.begin(), {0.0f, rows.front().color});
    if (rows.back().fromTop < 1.0f)
        rows.push_back({1.0f, rows.back().color});
    Mesh mesh;
    for (const GradientStop& row : rows)
    {
        const float y = height * (0.5f - row.fromTop);
        mesh.vertices.insert(mesh.vertices.end(), {{-width * 0.5f, y, 0.0f}, {width * 0.5f, y, 0.0f}});
        mesh.uvs.insert(mesh.uvs.end(), {{0.0f, 1.0f - row.fromTop}, {1.0f, 1.0f - row.fromTop}});
        mesh.colors.insert(mesh.colors.end(), {row.color, row.color});
    }
    for (std::size_t row = 0; row + 1 < rows.size(); ++row)
    {
        const std::uint32_t top = Index(row * 2);
        AddQuadTriangles(mesh, top + 2, top + 3, top + 1, top);
    }
    return mesh;
}

Mesh BuildStripMesh(std::span<const Vec2> upper, std::span<const Vec2> lower)
{
    Mesh mesh;
    if (upper.size() < 2 || upper.size() != lower.size())
        return mesh;
    const std::vector<float> u = LengthFractions(upper, false);
    for (std::size_t i = 0; i < upper.size(); ++i)
    {
        mesh.vertices.push_back({lower[i].x, lower[i].y, 0.0f});
        mesh.vertices.push_back({upper[i].x, upper[i].y, 0.0f});
        mesh.uvs.push_back({u[i], 0.0f});
        mesh.uvs.push_back({u[i], 1.0f});
    }
    for (std::size_t i = 0; i + 1 < upper.size(); ++i)
    {
        const std::uint32_t base = Index(i * 2);
        AddQuadTriangles(mesh, base, base + 2, base + 3, base + 1);
    }
    return mesh;
}

Mesh BuildExtrudedOutlineMesh(std::span<const Vec2> outline, float depth)
{
    Mesh mesh;
    if (outline.size() < 3)
        return mesh;
    const std::vector<detail::Triangle> triangles = detail::Triangulate(outline);
    const float front = -depth * 0.5f;
    const float back = depth * 0.5f;
    AddCap(mesh, outline, triangles, front, true);
    AddCap(mesh, outline, triangles, back, false);

    // The walls get vertices of their own so their texture coordinates do not bend the faces'.
    const std::vector<float> u = LengthFractions(outline, true);
    const std::uint32_t first = Index(mesh.vertices.size());
    for (std::size_t i = 0; i <= outline.size(); ++i)
    {
        const Vec2 point = outline[i % outline.size()];
        mesh.vertices.push_back({point.x, point.y, front});
        mesh.vertices.push_back({point.x, point.y, back});
        mesh.uvs.push_back({u[i], 0.0f});
        mesh.uvs.push_back({u[i], 1.0f});
    }
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const std::uint32_t base = first + Index(i * 2);
        AddQuadTriangles(mesh, base, base + 2, base + 3, base + 1);
    }
    return mesh;
}

} // namespace engine
