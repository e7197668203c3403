#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace
{

bool IndicesFit(const Mesh& mesh)
{
    if (mesh.triangles.size() % 3 != 0)
        return false;
    for (std::uint32_t index : mesh.triangles)
        if (index >= mesh.vertices.size())
            return false;
    return true;
}

/// Area of the triangles seen along z whose corners all lie at that z.
float AreaAtDepth(const Mesh& mesh, float z)
{
    float area = 0.0f;
    for (std::size_t i = 0; i < mesh.triangles.size(); i += 3)
    {
        const Vec3 a = mesh.vertices[mesh.triangles[i]];
        const Vec3 b = mesh.vertices[mesh.triangles[i + 1]];
        const Vec3 c = mesh.vertices[mesh.triangles[i + 2]];
        if (a.z == z && b.z == z && c.z == z)
            area += std::fabs(Vec3::Cross(b - a, c - a).z) * 0.5f;
    }
    return area;
}

TEST(RenderMeshBuilderTest, QuadIsCentredWithTextureCoordinatesFromItsBottomLeft)
{
    const Mesh quad = engine::BuildQuadMesh(4.0f, 2.0f);
    ASSERT_EQ(quad.vertices.size(), 4u);
    ASSERT_EQ(quad.uvs.size(), 4u);
    EXPECT_TRUE(IndicesFit(quad));
    EXPECT_EQ(quad.triangles.size(), 6u);
    EXPECT_EQ(quad.vertices[0], (Vec3{-2.0f, -1.0f, 0.0f}));
    EXPECT_EQ(quad.uvs[0], (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(quad.vertices[2], (Vec3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(quad.uvs[2], (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(AreaAtDepth(quad, 0.0f), 8.0f);
}

TEST(RenderMeshBuilderTest, StripRunsUAlongTheUpperLineByLength)
{
    const std::vector<Vec2> upper{{0, 1}, {1, 1}, {4, 1}};
    const std::vector<Vec2> lower{{0, 0}, {1, 0}, {4, -1}};
    const Mesh strip = engine::BuildStripMesh(upper, lower);
    ASSERT_EQ(strip.vertices.size(), 6u);
    EXPECT_TRUE(IndicesFit(strip));
    EXPECT_EQ(strip.triangles.size(), 12u);
    EXPECT_FLOAT_EQ(AreaAtDepth(strip, 0.0f), 1.0f + 3.0f * 1.5f);
    EXPECT_EQ(strip.uvs[2], (Vec2{0.25f, 0.0f})) << "lower point of the second pair";
    EXPECT_EQ(strip.uvs[5], (Vec2{1.0f, 1.0f}));

    EXPECT_TRUE(engine::BuildStripMesh(upper, std::vector<Vec2>{{0, 0}, {1, 0}}).vertices.empty());
    EXPECT_TRUE(
        engine::BuildStripMesh(std::vector<Vec2>{{0, 1}}, std::vector<Vec2>{{0, 0}}).vertices.empty());
}

TEST(RenderMeshBuilderTest, ExtrudedOutlineHasBothFacesAndTheWalls)
{
    // An L of area 3, clockwise, so the faces need a triangulation that copes with a reflex corner.
    const std::vector<Vec2> outline{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    const Mesh solid = engine::BuildExtrudedOutlineMesh(outline, 0.5f);
    EXPECT_TRUE(IndicesFit(solid));
    EXPECT_EQ(solid.uvs.size(), solid.vertices.size());
    EXPECT_FLOAT_EQ(AreaAtDepth(solid, -0.25f), 3.0f);
    EXPECT_FLOAT_EQ(AreaAtDepth(solid, 0.25f), 3.0f);
    // Two faces of four triangles each and two triangles per wall.
    EXPECT_EQ(solid.triangles.size() / 3, 4u + 4u + 6u * 2u);
    for (const Vec2 uv : solid.uvs)
    {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
    }

    EXPECT_TRUE(engine::BuildExtrudedOutlineMesh(std::vector<Vec2>{{0, 0}, {1, 0}}, 1.0f).vertices.empty());
}

} // namespace
