// The planet's three material controllers take the current level's colours and pictures on their first
// frame.
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"
#include "game/world/PlanetTextureController.h"
#include "game/world/QuadColorsController.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
engine::Color Grey(float value)
{
    return {value, value, value, 1.0f};
}

class PlanetMaterialControllersTest : public testing::Test
{
protected:
    void Start(const std::function<void(engine::Engine&)>& extra)
    {
        m_Engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"});
        game::LevelSettings level = support::MakeLevel("Mars", 300.0f);
        level.BackgroundColors = {Grey(0.0f), Grey(0.1f), Grey(0.2f), Grey(0.3f), Grey(0.4f), Grey(0.5f)};
        level.BackgroundFactors = {0.1f, 0.2f, 0.3f, 0.4f};
        level.PlanetMountains = "Mars_Mountains";
        level.PlanetSoil = "Mars_Soil";
        m_Engine->RegisterScene(
            0, "Planet",
            [level, extra](engine::Engine& engine)
            {
                engine.CreateObject("LevelManager").AddComponent<game::LevelManager>().Levels = {level};
                extra(engine);
            });
        m_Engine->LoadSceneAsync(0);
        m_Engine->RunFrame(0.02);
    }

private:
    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
};

engine::MeshRenderer& AddQuad(engine::Engine& engine, const char* name,
                              std::shared_ptr<engine::Material> material)
{
    engine::MeshRenderer& renderer = engine.CreateObject(name).AddComponent<engine::MeshRenderer>();
    renderer.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(1.0f, 1.0f));
    renderer.SharedMaterial = std::move(material);
    return renderer;
}

TEST_F(PlanetMaterialControllersTest, ABackgroundQuadTakesItsOwnThreeColoursAndTwoBandEnds)
{
    engine::MeshRenderer* quad = nullptr;
    Start(
        [&quad](engine::Engine& engine)
        {
            quad = &AddQuad(engine, "Quad", std::make_shared<engine::Material>("Unlit"));
            quad->Owner().AddComponent<game::QuadColorsController>().IndexOffset = 1;
        });
    const engine::Mesh& mesh = *quad->SharedMesh;
    ASSERT_EQ(mesh.colors.size(), mesh.vertices.size());
    // Rows of two from the top: the first colour, the second at 0.3 of the way down, the third at 0.4
    // and held to the bottom, all on the unit quad's extent.
    const std::vector<std::pair<float, engine::Color>> rows{
        {0.5f, Grey(0.3f)}, {0.2f, Grey(0.4f)}, {0.1f, Grey(0.5f)}, {-0.5f, Grey(0.5f)}};
    ASSERT_EQ(mesh.vertices.size(), rows.size() * 2);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(mesh.vertices[i].x, i % 2 == 0 ? -0.5f : 0.5f, 1e-6f);
        EXPECT_NEAR(mesh.vertices[i].y, rows[i / 2].first, 1e-6f);
        EXPECT_EQ(mesh.colors[i], rows[i / 2].second);
    }
    EXPECT_EQ(mesh.triangles.size(), 3u * 6u);
}

TEST_F(PlanetMaterialControllersTest, AQuadBeyondTheLevelsTableIsReportedAndLeftAlone)
{
    engine::MeshRenderer* quad = nullptr;
    Start(
        [&quad](engine::Engine& engine)
        {
            quad = &AddQuad(engine, "Quad", std::make_shared<engine::Material>("Unlit"));
            quad->Owner().AddComponent<game::QuadColorsController>().IndexOffset = 2;
        });
    EXPECT_TRUE(quad->SharedMesh->colors.empty());
}

TEST_F(PlanetMaterialControllersTest, MeshesSharingTheMountainMaterialAllShowTheLevelsPicture)
{
    const auto rock = std::make_shared<engine::Material>("Unlit");
    const auto soil = std::make_shared<engine::Material>("Unlit");
    std::vector<std::string> asked;
    const game::TextureByName library = [&asked](const std::string& name)
    {
        asked.push_back(name);
        auto image = std::make_shared<engine::Image>();
        image->width = image->height = 1;
        image->pixels = {static_cast<std::uint8_t>(name.size()), 0, 0, 255};
        return engine::Texture{image};
    };
    Start(
        [&](engine::Engine& engine)
        {
            AddQuad(engine, "Mountains", rock)
                .Owner()
                .AddComponent<game::MountainsMeshController>()
                .Textures = library;
            AddQuad(engine, "FarMountains", rock);
            AddQuad(engine, "Soil", soil).Owner().AddComponent<game::SoilMeshController>().Textures = library;
        });
    EXPECT_EQ(asked, (std::vector<std::string>{"Mars_Mountains", "Mars_Soil"}));
    ASSERT_TRUE(rock->MainTexture().IsValid());
    EXPECT_EQ(rock->MainTexture().image->pixels[0], std::string("Mars_Mountains").size());
    EXPECT_EQ(soil->MainTexture().image->pixels[0], std::string("Mars_Soil").size());
}

} // namespace
