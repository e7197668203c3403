#include "engine/render/Material.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneDrawList.h"
#include "engine/runtime/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Color;
using engine::Material;

namespace
{

std::shared_ptr<const engine::Image> Picture()
{
    auto image = std::make_shared<engine::Image>();
    image->width = 1;
    image->height = 1;
    image->pixels = {10, 20, 30, 255};
    return image;
}

TEST(MaterialTest, NamedPropertiesKeepTheirValuesAndUnsetOnesHaveDefaults)
{
    Material material("BackgroundQuad");
    EXPECT_EQ(material.GetFloat("_ColorEnd1"), 0.0f);
    EXPECT_EQ(material.GetColor("_Color1"), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(material.MainTexture().IsValid());
    EXPECT_FALSE(material.HasProperty("_Color1"));

    material.SetFloat("_ColorEnd1", 0.4f);
    material.SetFloat("_ColorEnd1", 0.6f);
    material.SetColor("_Color1", {0.1f, 0.2f, 0.3f, 1.0f});
    const auto picture = Picture();
    material.SetMainTexture({picture});

    EXPECT_EQ(material.GetFloat("_ColorEnd1"), 0.6f) << "setting again replaces";
    EXPECT_EQ(material.GetColor("_Color1"), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(material.GetTexture(Material::MainTextureName).image, picture);
    EXPECT_TRUE(material.HasProperty("_Color1"));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_FALSE(material.HasProperty("_color1")) << "names are exact";
}

// A change to a shared material, made through one renderer, shows on every renderer holding it.
TEST(MaterialTest, OneChangeToASharedMaterialShowsOnEveryRendererUsingIt)
{
    support::TestEngine test;
    engine::Engine& engine = test.Engine();
    engine::GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    const auto& camera = cameraObject.AddComponent<engine::Camera>();

    auto shared = std::make_shared<Material>("Unlit");
    auto mesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(1.0f, 1.0f));
    engine::MeshRenderer* renderers[2] = {};
    for (engine::MeshRenderer*& renderer : renderers)
    {
        renderer = &engine.CreateObject("Mountains").AddComponent<engine::MeshRenderer>();
        renderer->SharedMesh = mesh;
        renderer->SharedMaterial = shared;
    }
    auto& other = engine.CreateObject("Soil").AddComponent<engine::MeshRenderer>();
    other.SharedMesh = mesh;
    other.SharedMaterial = std::make_shared<Material>("Unlit");

    const auto picture = Picture();
    renderers[0]->SharedMaterial->SetMainTexture({picture});
    renderers[0]->SharedMaterial->SetFloat("_Distortion", 0.3f);

    engine::SceneDrawList list;
    list.Build(engine.Scenes(), camera);
    ASSERT_EQ(list.Batches().size(), 3u);
    int showingPicture = 0;
    for (const engine::DrawBatch& batch : list.Batches())
        if (batch.mainTexture.image == picture && batch.material->GetFloat("_Distortion") == 0.3f)
            ++showingPicture;
    EXPECT_EQ(showingPicture, 2) << "both sharers, not the renderer with a material of its own";
    EXPECT_EQ(renderers[1]->SharedMaterial->MainTexture().image, picture);
    EXPECT_FALSE(other.SharedMaterial->MainTexture().IsValid());
}

} // namespace

TEST(MaterialTest, KeywordsAreASortedSetThatIsSwitchedOnAndOff)
{
    engine::Material material("Fisheye");
    material.SetKeyword("ZEBRA", true);
    material.SetKeyword("ALPHA", true);
    material.SetKeyword("ALPHA", true);
    EXPECT_EQ(material.Keywords(), (std::vector<std::string>{"ALPHA", "ZEBRA"})) << "once each, sorted";
    EXPECT_TRUE(material.IsKeywordEnabled("ZEBRA"));

    material.SetKeyword("ZEBRA", false);
    material.SetKeyword("MISSING", false);
    EXPECT_EQ(material.Keywords(), (std::vector<std::string>{"ALPHA"}));
    EXPECT_FALSE(material.IsKeywordEnabled("ZEBRA"));
}
