#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Color;
using engine::SceneDrawList;
using engine::Vec3;

namespace
{

std::shared_ptr<const engine::Image> SolidImage(int width, int height)
{
    auto image = std::make_shared<engine::Image>();
    image->width = width;
    image->height = height;
    image->pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
    return image;
}

/// A camera 10 units in front of the x-y plane and helpers to place renderers; each sprite's colour
/// names it, so the order of the corners tells the drawing order.
class RenderSortTest : public testing::Test
{
protected:
    RenderSortTest()
    {
        engine::GameObject& object = Engine().CreateObject("Camera");
        object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        m_Camera = &object.AddComponent<engine::Camera>();
    }

    engine::Engine& Engine() { return m_Test.Engine(); }

    engine::SpriteRenderer& AddSprite(float red, Vec3 position, int sortingOrder = 0,
                                      std::shared_ptr<const engine::Image> image = nullptr)
    {
        engine::GameObject& object = Engine().CreateObject("Sprite");
        object.GetTransform().SetPosition(position);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.Sprite = engine::Sprite::FromImage(image ? image : m_Image);
        sprite.Color = {red, 1.0f, 1.0f, 1.0f};
        sprite.SortingOrder = sortingOrder;
        return sprite;
    }

    /// The red channel of each square's first corner, in drawing order.
    std::vector<float> DrawnReds()
    {
        m_List.Build(Engine().Scenes(), *m_Camera);
        std::vector<float> reds;
        const auto& vertices = m_List.QuadVertices();
        for (std::size_t i = 0; i < vertices.size(); i += 4)
            reds.push_back(vertices[i].color.r);
        return reds;
    }

    support::TestEngine m_Test;
    engine::Camera* m_Camera = nullptr;
    std::shared_ptr<const engine::Image> m_Image = SolidImage(4, 4);
    SceneDrawList m_List;
};

TEST_F(RenderSortTest, TransparentSpritesGoBySortingOrderThenFromFarToNear)
{
    AddSprite(0.1f, {0, 0, 5});     // far
    AddSprite(0.2f, {0, 0, -2});    // near
    AddSprite(0.3f, {0, 0, 20}, 1); // farthest, but a higher order
    AddSprite(0.4f, {3, 0, 5});     // as far as the first: creation order
    AddSprite(0.5f, {0, 0, 0}, -1);
    const std::vector<float> expected{0.5f, 0.1f, 0.4f, 0.2f, 0.3f};
    EXPECT_EQ(DrawnReds(), expected);
}

TEST_F(RenderSortTest, DepthIsMeasuredAlongTheViewNotFromThePosition)
{
    // Seen through a camera turned 90° to the right, +x is straight ahead and z is sideways: the second
    // sprite is nearer along the view although much farther from the camera's position.
    m_Camera->Owner().GetTransform().SetRotation(engine::Quat::FromEuler({0.0f, 90.0f, 0.0f}));
    AddSprite(0.1f, {6, 0, -10});
    AddSprite(0.2f, {4, 0, 30});
    const std::vector<float> expected{0.1f, 0.2f};
    EXPECT_EQ(DrawnReds(), expected);
}

TEST_F(RenderSortTest, SkipsWhatIsNotShown)
{
    AddSprite(0.1f, {0, 0, 0}).SetEnabled(false);
    AddSprite(0.2f, {0, 0, 0}).Owner().SetActive(false);
    AddSprite(0.3f, {0, 0, 0}).Sprite = {};
    AddSprite(0.4f, {0, 0, 0}).Sprite.pixelsPerUnit = 0.0f;
    AddSprite(0.5f, {0, 0, 0});
    auto& particles = Engine().CreateObject("Particles").AddComponent<engine::ParticleSystem>();
    particles.PlayOnAwake = false;
    Engine().CreateObject("Mesh").AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(DrawnReds(), std::vector<float>{0.5f});
    EXPECT_EQ(m_List.Batches().size(), 1u)
        << "a system without particles and a renderer without a mesh draw nothing";
}

TEST_F(RenderSortTest, TheBackgroundComesFirstFromFarToNearThenOpaqueMeshesFromNearToFar)
{
    auto mesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(1.0f, 1.0f));
    auto addMesh = [&](float z, engine::RenderQueue queue)
    {
        engine::GameObject& object = Engine().CreateObject("Mesh");
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SharedMesh = mesh;
        renderer.SharedMaterial = std::make_shared<engine::Material>("Unlit");
        renderer.SharedMaterial->Queue = queue;
        return renderer.SharedMaterial;
    };
    AddSprite(0.1f, {0, 0, 50});
    const auto farOpaque = addMesh(30.0f, engine::RenderQueue::Opaque);
    const auto nearOpaque = addMesh(1.0f, engine::RenderQueue::Opaque);
    const auto transparent = addMesh(60.0f, engine::RenderQueue::Transparent);
    const auto nearSky = addMesh(80.0f, engine::RenderQueue::Background);
    const auto farSky = addMesh(90.0f, engine::RenderQueue::Background);

    m_List.Build(Engine().Scenes(), *m_Camera);
    const auto& batches = m_List.Batches();
    ASSERT_EQ(batches.size(), 6u);
    EXPECT_EQ(m_List.BackgroundCount(), 2u);
    EXPECT_EQ(m_List.OpaqueCount(), 4u);
    EXPECT_EQ(batches[0].material, farSky);
    EXPECT_EQ(batches[1].material, nearSky);
    EXPECT_EQ(batches[2].material, nearOpaque);
    EXPECT_EQ(batches[3].material, farOpaque);
    EXPECT_EQ(batches[4].material, transparent) << "farther than the sprite, so drawn under it";
    EXPECT_FALSE(batches[5].mesh);
    EXPECT_NEAR(batches[2].model.TransformPoint({0, 0, 0}).z, 1.0f, 1e-5f);
}

TEST_F(RenderSortTest, NeighboursWithOneMaterialAndTextureShareABatch)
{
    const auto otherImage = SolidImage(2, 2);
    AddSprite(0.1f, {0, 0, 9});
    AddSprite(0.2f, {0, 0, 8});
    AddSprite(0.3f, {0, 0, 7}, 0, otherImage);
    AddSprite(0.4f, {0, 0, 6});
    AddSprite(0.5f, {0, 0, 5}).SharedMaterial = std::make_shared<engine::Material>("Unlit");

    m_List.Build(Engine().Scenes(), *m_Camera);
    std::vector<std::uint32_t> counts;
    for (const engine::DrawBatch& batch : m_List.Batches())
        counts.push_back(batch.vertexCount / 4);
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{2, 1, 1, 1}));
    EXPECT_EQ(m_List.Batches()[1].mainTexture.image, otherImage);
    EXPECT_EQ(m_List.Batches()[2].firstVertex, 12u);
}

TEST_F(RenderSortTest, ClearLetsGoOfTheScenesMaterials)
{
    auto material = std::make_shared<engine::Material>("Unlit");
    AddSprite(0.1f, {0, 0, 0}).SharedMaterial = material;
    m_List.Build(Engine().Scenes(), *m_Camera);
    EXPECT_GT(material.use_count(), 2);
    m_List.Clear();
    EXPECT_EQ(material.use_count(), 2) << "the test and the renderer";
    EXPECT_TRUE(m_List.Batches().empty());
}

} // namespace
