#include "engine/physics/MeshCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Assets.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/lander/CloseColliderStub.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/WorldSetsData.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
const engine::Assets& ShippedAssets()
{
    static const engine::Assets assets(SOFTLAND_SOURCE_ASSETS);
    return assets;
}

TEST(WorldSetsTest, TheShippedFileHasAWorldForEveryAssetSetOfTheLevelsInTheirOrder)
{
    const game::WorldLoadResult loaded = game::LoadWorldSets(ShippedAssets());
    ASSERT_EQ(loaded.error, "");
    const nlohmann::json levels = nlohmann::json::parse(*ShippedAssets().LoadText("levels/levels.json"));
    const nlohmann::json& assetSets = levels.at("assetSets");
    ASSERT_EQ(loaded.content.sets.size(), assetSets.size());
    for (std::size_t i = 0; i < assetSets.size(); ++i)
    {
        const game::WorldSetData& set = loaded.content.sets[i];
        EXPECT_EQ(set.assetSet, assetSets[i].get<std::string>());
        bool hasManualLanding = false;
        for (const nlohmann::json& level : levels.at("levels"))
            hasManualLanding |= level.at("AssetsIndex") == i && level.at("ManualLandingPhase").get<bool>();
        EXPECT_EQ(!set.landingRocks.empty(), hasManualLanding)
            << set.assetSet << ": rocks where levels land by hand";
    }
}

struct BrokenFile
{
    const char* text;
    const char* message;
};

class BrokenWorldFile : public testing::TestWithParam<BrokenFile>
{
};

TEST_P(BrokenWorldFile, IsRefusedWithAnErrorNamingWhereAndWhy)
{
    const game::WorldLoadResult loaded = game::ParseWorldSets(GetParam().text, "world.json");
    EXPECT_NE(loaded.error.find(GetParam().message), std::string::npos) << loaded.error;
    EXPECT_TRUE(loaded.content.sets.empty()) << "nothing half-read is kept";
}

#define OBSTACLE(body) "{\"sets\": [{\"assetSet\": \"Moon\", \"fields\": [{\"obstacles\": [" body "]}]}]}"

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenWorldFile,
    testing::Values(BrokenFile{"not json", "world.json: must be a JSON object with a list \"sets\""},
                    BrokenFile{"{\"sets\": [3]}", "world.json, set 0 must be an object"},
                    BrokenFile{"{\"sets\": [{\"fields\": []}]}",
                               "world.json, set 0: \"assetSet\" must be a name"},
                    BrokenFile{"{\"sets\": [{\"assetSet\": \"Moon\", \"fields\": []}]}",
                               "world.json, set 0: \"fields\" must be a non-empty list"},
                    BrokenFile{OBSTACLE("{\"name\": \"Stone\", \"pictures\": [\"a\"]}"),
                               "field 0, obstacle 0: \"name\" must begin with Rock or PlanetObstacle"},
                    BrokenFile{OBSTACLE("{\"name\": \"Rock\", \"pictures\": []}"),
                               "obstacle 0: \"pictures\" must be a list of names"},
                    BrokenFile{OBSTACLE("{\"name\": \"Rock\", \"pictures\": [\"a\"], \"size\": -1}"),
                               "obstacle 0: \"size\" must be a number from 0.1 to 100"},
                    BrokenFile{OBSTACLE("{\"name\": \"Rock\", \"pictures\": [\"a\"], \"drift\": [1]}"),
                               "obstacle 0: \"drift\" must be two numbers"},
                    BrokenFile{OBSTACLE("{\"name\": \"Rock\", \"pictures\": [\"a\"], \"spin\": 1}"),
                               "obstacle 0: \"spin\" must be true or false"},
                    BrokenFile{OBSTACLE("{\"name\": \"Rock\", \"pictures\": [\"a\"], \"companions\": "
                                        "[{\"name\": \"Stone\", \"pictures\": [\"a\"]}]}"),
                               "obstacle 0, companion 0: \"name\" must begin with Rock or PlanetObstacle"},
                    BrokenFile{OBSTACLE("{\"name\": \"Rock\", \"pictures\": [\"a\"], \"companions\": "
                                        "[{\"name\": \"Rock\", \"pictures\": [\"a\"], \"companions\": "
                                        "[{\"name\": \"Rock\", \"pictures\": [\"a\"]}]}]}"),
                               "companion 0: \"companions\" cannot be given to a companion"}));

#undef OBSTACLE

TEST(ObstacleTemplatesTest, EveryShippedTemplateCarriesTheTwoStageCollidersTracedFromItsPicture)
{
    support::TestEngine test;
    const game::WorldLoadResult loaded = game::LoadWorldSets(ShippedAssets());
    ASSERT_EQ(loaded.error, "");
    for (const game::WorldSetData& set : loaded.content.sets)
        for (const game::ObstacleFieldData& field : set.fields)
        {
            engine::GameObject& database = game::BuildObstacleDatabase(test.Engine(), field, set.assetSet);
            ASSERT_EQ(database.Children().size(), field.obstacles.size());
            // A lone obstacle is its own template; a group's members are obstacles each by themselves.
            std::vector<engine::GameObject*> obstacles;
            for (std::size_t i = 0; i < field.obstacles.size(); ++i)
            {
                engine::GameObject& entry = *database.Children()[i];
                EXPECT_FALSE(entry.ActiveSelf()) << "copies come alive once placed";
                if (field.obstacles[i].companions.empty())
                    obstacles.push_back(&entry);
                else
                {
                    ASSERT_EQ(entry.Children().size(), field.obstacles[i].companions.size() + 1);
                    for (const auto& member : entry.Children())
                        obstacles.push_back(member.get());
                }
            }
            for (engine::GameObject* obstacle : obstacles)
            {
                SCOPED_TRACE(set.assetSet + " " + obstacle->Name());
                EXPECT_TRUE(obstacle->GetComponent<engine::Rigidbody>()->IsKinematic());
                ASSERT_TRUE(obstacle->GetComponent<game::CloseColliderStub>());
                const auto* coarse = obstacle->GetComponent<engine::SphereCollider>();
                const auto* exact = obstacle->GetComponentInChildren<engine::MeshCollider>();
                const auto* outline = obstacle->GetComponentInChildren<engine::PolygonCollider2D>();
                ASSERT_TRUE(coarse && exact && outline);
                EXPECT_TRUE(coarse->Enabled() && coarse->IsTrigger());
                EXPECT_TRUE(!exact->Enabled() && exact->IsTrigger() && exact->Convex());
                EXPECT_FALSE(outline->Enabled()) << "the outline only shapes the model";
                ASSERT_FALSE(outline->Paths().empty());

                const engine::Bounds shape = exact->Bounds();
                const engine::Bounds drawn = outline->Bounds();
                EXPECT_NEAR(shape.center.x, drawn.center.x, 0.05f) << "the model matches the picture";
                EXPECT_NEAR(shape.extents.x, drawn.extents.x, 0.05f);
                const engine::Vec3 sphereCentre = coarse->Center();
                EXPECT_NEAR(sphereCentre.x, shape.center.x, 1e-4f);
                EXPECT_GE(coarse->Radius(), shape.extents.Length()) << "the sphere encloses the exact shape";
            }
        }
}

TEST(WorldArtTest, EveryObstaclePictureIsAShapeNotABlock)
{
    support::TestEngine test;
    const game::WorldLoadResult loaded = game::LoadWorldSets(ShippedAssets());
    for (const game::WorldSetData& set : loaded.content.sets)
        for (const auto& field : set.fields)
            for (const auto& obstacle : field.obstacles)
                for (const std::string& name : obstacle.pictures)
                {
                    const engine::Picture picture = test.Engine().Pictures().GetBase(name);
                    ASSERT_TRUE(picture && picture.image->IsValid()) << name;
                    const engine::Image& image = *picture.image;
                    int solid = 0;
                    for (int y = 0; y < image.height; ++y)
                        for (int x = 0; x < image.width; ++x)
                            solid += image.Alpha(x, y) >= 128 ? 1 : 0;
                    const double share = static_cast<double>(solid) / (image.width * image.height);
                    EXPECT_GT(share, 0.15) << name;
                    EXPECT_LT(share, 0.9) << name << " has an outline of its own";
                }
}

} // namespace
