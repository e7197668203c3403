#include "engine/physics/MeshCollider.h"

#include "PhysicsTestWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using engine::GameObject;
using engine::Mesh;
using engine::MeshCollider;
using engine::Vec2;
using engine::Vec3;
using physics_test::PhysicsProbe;
using physics_test::PhysicsTestWorld;

// Adds a flat face of separate vertices (as exported models have them) at depth z.
void AddFace(Mesh& mesh, const std::vector<Vec2>& outline, const std::vector<std::array<int, 3>>& triangles,
             float z, bool reversed)
{
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vec2 point : outline)
        mesh.vertices.push_back({point.x, point.y, z});
    for (const auto& triangle : triangles)
    {
        mesh.triangles.push_back(first + static_cast<std::uint32_t>(triangle[0]));
        mesh.triangles.push_back(first + static_cast<std::uint32_t>(triangle[reversed ? 2 : 1]));
        mesh.triangles.push_back(first + static_cast<std::uint32_t>(triangle[reversed ? 1 : 2]));
    }
}

// An L of arms 1 thick and 3 long, extruded along z: front, back and the sides seen edge-on.
std::shared_ptr<const Mesh> MakeLPrism()
{
    const std::vector<Vec2> outline{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    Mesh mesh;
    AddFace(mesh, outline, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}}, 0.5f, false);
    AddFace(mesh, outline, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}}, -0.5f, true);
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(),
                             {{a.x, a.y, 0.5f}, {b.x, b.y, 0.5f}, {b.x, b.y, -0.5f}, {a.x, a.y, -0.5f}});
        mesh.triangles.insert(mesh.triangles.end(),
                              {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return std::make_shared<const Mesh>(std::move(mesh));
}

struct TouchCase
{
    const char* name;
    bool convex;
    Vec3 probeAt;
    bool touches;
};

class MeshColliderTouchTest : public testing::TestWithParam<TouchCase>
{
};

TEST_P(MeshColliderTouchTest, TouchesWhereTheOutlineIs)
{
    const TouchCase& touch = GetParam();
    PhysicsTestWorld world;
    engine::LogCapture log;
    // Scaled by 2: the L covers x 10..16, y 0..6, with its notch at x > 12, y > 2.
    GameObject& ground = world.CreateObject("Ground", {10.0f, 0.0f, 0.0f});
    ground.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    MeshCollider& collider = ground.AddComponent<MeshCollider>();
    collider.SetSharedMesh(MakeLPrism());
    collider.SetConvex(touch.convex);
    GameObject& ball = world.CreateObject("Ball", touch.probeAt);
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    PhysicsProbe& probe = ball.AddComponent<PhysicsProbe>();

    world.RunSteps(2);

    EXPECT_EQ(!probe.contacts.empty(), touch.touches);
    if (!probe.contacts.empty())
    {
        EXPECT_EQ(probe.contacts[0].otherCollider.Get(), &collider);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "faces seen edge-on are no fault";
    const engine::Bounds bounds = collider.Bounds();
    EXPECT_NEAR(bounds.center.x, 13.0f, 1e-4f);
    EXPECT_NEAR(bounds.center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 3.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(LShape, MeshColliderTouchTest,
                         testing::Values(TouchCase{"LowerArm", false, {14.5f, 1.0f, 0.0f}, true},
                                         TouchCase{"UpperArm", false, {11.0f, 5.0f, 0.0f}, true},
                                         TouchCase{"Notch", false, {14.5f, 4.5f, 0.0f}, false},
                                         TouchCase{"Outside", false, {17.0f, 3.0f, 0.0f}, false},
                                         TouchCase{"NotchOfConvexHull", true, {13.5f, 3.5f, 0.0f}, true},
                                         TouchCase{"OutsideConvexHull", true, {15.5f, 5.5f, 0.0f}, false}),
                         [](const testing::TestParamInfo<TouchCase>& testInfo)
                         { return std::string(testInfo.param.name); });

struct BadMeshCase
{
    const char* name;
    Mesh mesh;
    std::size_t usablePieces;
};

class MeshColliderBadInputTest : public testing::TestWithParam<BadMeshCase>
{
};

TEST_P(MeshColliderBadInputTest, UnusablePartsAreLeftOutWithAWarning)
{
    const BadMeshCase& bad = GetParam();
    PhysicsTestWorld world;
    engine::LogCapture log;
    GameObject& rock = world.CreateObject("Rock", {});
    rock.AddComponent<MeshCollider>().SetSharedMesh(std::make_shared<const Mesh>(bad.mesh));
    GameObject& ball = world.CreateObject("Ball", {0.0f, 0.0f, 0.0f});
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>();

    world.RunSteps(3);

    EXPECT_EQ(world.Physics().FixtureCount(), 1u + bad.usablePieces);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

const float kNan = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshColliderBadInputTest,
    testing::Values(
        BadMeshCase{"IndexOutOfRange", Mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7}}, 1},
        BadMeshCase{"IndicesNotInThrees", Mesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0}}, 1},
        BadMeshCase{"TinyTriangle", Mesh{{{0, 0, 0}, {1e-4f, 0, 0}, {0, 1e-4f, 0}}, {0, 1, 2}}, 0},
        BadMeshCase{"NotANumber", Mesh{{{0, 0, 0}, {kNan, 0, 0}, {0, 1, 0}}, {0, 1, 2}}, 0}),
    [](const testing::TestParamInfo<BadMeshCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
