#include "engine/render/SpriteRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/SceneDrawList.h"
#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Vec2;
using engine::Vec3;

namespace
{

constexpr float kTolerance = 1e-5f;

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

void ExpectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

/// One sprite renderer showing the middle half of a 200 × 100 picture (100 × 100 pixels, at 100 pixels a
/// unit: a unit square), and the four corners the draw list makes of it.
class SpriteRendererTest : public testing::Test
{
protected:
    SpriteRendererTest()
    {
        engine::GameObject& camera = m_Test.Engine().CreateObject("Camera");
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        m_Camera = &camera.AddComponent<engine::Camera>();

        auto image = std::make_shared<engine::Image>();
        image->width = 200;
        image->height = 100;
        image->pixels.assign(200 * 100 * 4, 255);
        m_Object = &m_Test.Engine().CreateObject("Sprite");
        m_Renderer = &m_Object->AddComponent<engine::SpriteRenderer>();
        m_Renderer->Sprite.texture.image = image;
        m_Renderer->Sprite.rect = {50.0f, 0.0f, 100.0f, 100.0f};
        m_Renderer->Sprite.pivot = {0.0f, 0.0f};
    }

    /// Bottom-left, bottom-right, top-right, top-left as drawn.
    const std::vector<engine::DrawVertex>& Corners()
    {
        m_List.Build(m_Test.Engine().Scenes(), *m_Camera);
        return m_List.QuadVertices();
    }

    support::TestEngine m_Test;
    engine::Camera* m_Camera = nullptr;
    engine::GameObject* m_Object = nullptr;
    engine::SpriteRenderer* m_Renderer = nullptr;
    engine::SceneDrawList m_List;
};

TEST_F(SpriteRendererTest, PlacesTheTextureRegionAroundThePivotAtItsWorldSize)
{
    m_Object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    m_Object->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    m_Renderer->Color = {0.5f, 0.25f, 1.0f, 0.75f};
    const auto& corners = Corners();
    ASSERT_EQ(corners.size(), 4u);
    ExpectNear(corners[0].position, {1.0f, 2.0f, 3.0f});
    ExpectNear(corners[2].position, {3.0f, 5.0f, 3.0f});
    ExpectNear(corners[0].uv, {0.25f, 0.0f});
    ExpectNear(corners[2].uv, {0.75f, 1.0f});
    EXPECT_EQ(corners[3].color, m_Renderer->Color);
}

TEST_F(SpriteRendererTest, PivotAndPixelsPerUnitSetTheOffsetAndSize)
{
    m_Renderer->Sprite.pivot = {0.5f, 1.0f};
    m_Renderer->Sprite.pixelsPerUnit = 50.0f;
    const auto& corners = Corners();
    ExpectNear(corners[0].position, {-1.0f, -2.0f, 0.0f});
    ExpectNear(corners[2].position, {1.0f, 0.0f, 0.0f});
}

TEST_F(SpriteRendererTest, FlipsMirrorThePictureAboutThePivot)
{
    m_Renderer->Sprite.pivot = {0.25f, 0.0f};
    m_Renderer->FlipX = true;
    const auto& flippedX = Corners();
    ExpectNear(flippedX[0].position, {-0.75f, 0.0f, 0.0f});
    ExpectNear(flippedX[1].position, {0.25f, 0.0f, 0.0f});
    // The picture's right edge is now on the left.
    ExpectNear(flippedX[0].uv, {0.75f, 0.0f});
    ExpectNear(flippedX[1].uv, {0.25f, 0.0f});

    m_Renderer->FlipX = false;
    m_Renderer->FlipY = true;
    const auto& flippedY = Corners();
    ExpectNear(flippedY[0].position, {-0.25f, -1.0f, 0.0f});
    ExpectNear(flippedY[0].uv, {0.25f, 1.0f});
    ExpectNear(flippedY[3].uv, {0.25f, 0.0f});
}

TEST_F(SpriteRendererTest, FollowsParentsPlacement)
{
    engine::GameObject& parent = m_Test.Engine().CreateObject("Parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    m_Object->SetParent(&parent, false);
    m_Object->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    const auto& corners = Corners();
    // Turned a quarter left: local +x points up, local +y points left.
    ExpectNear(corners[0].position, {10.0f, 1.0f, 0.0f});
    ExpectNear(corners[1].position, {10.0f, 2.0f, 0.0f});
    ExpectNear(corners[2].position, {9.0f, 2.0f, 0.0f});
}

} // namespace
