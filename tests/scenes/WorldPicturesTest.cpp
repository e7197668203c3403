// The world's pictures as the built game has them: every name the data and the code ask for exists, and
// every obstacle's collider covers what its picture shows.
#include "engine/physics/MeshCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/PictureLibrary.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderPicture.h"
#include "game/mission/LevelSettings.h"
#include "game/scenes/EffectArt.h"
#include "game/scenes/ObstacleTemplates.h"
#include "game/scenes/PlanetArt.h"
#include "game/scenes/WorldArt.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
const std::filesystem::path kAssets = SOFTLAND_SOURCE_ASSETS;
const std::filesystem::path kBuilt = SOFTLAND_BUILT_PICTURES;

nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return nlohmann::json::parse(file);
}

std::set<std::string> WorldSetPictures()
{
    std::set<std::string> names;
    const nlohmann::json file = ReadJson(kAssets / "world" / "WorldSets.json");
    for (const nlohmann::json& set : file.at("sets"))
    {
        for (const nlohmann::json& piece : set.value("startPieces", nlohmann::json::array()))
            names.insert(piece.at("picture").get<std::string>());
        for (const nlohmann::json& field : set.at("fields"))
            for (const nlohmann::json& obstacle : field.at("obstacles"))
                for (const nlohmann::json& picture : obstacle.at("pictures"))
                    names.insert(picture.get<std::string>());
        for (const nlohmann::json& rock : set.value("landingRocks", nlohmann::json::array()))
            names.insert(rock.get<std::string>());
    }
    return names;
}

std::set<std::string> LevelPictures()
{
    std::set<std::string> names;
    const nlohmann::json file = ReadJson(kAssets / "levels" / "levels.json");
    for (const nlohmann::json& entry : file.at("levels"))
    {
        game::LevelSettings level;
        level.MannedDescription = entry.at("MannedDescription").get<std::string>();
        level.NationIndex = entry.at("NationIndex").get<int>();
        level.MissionYear = entry.at("MissionYear").get<std::string>();
        level.PlanetSoil = entry.at("PlanetSoil").get<std::string>();
        names.insert(level.PlanetSoil);
        const std::string mountains = entry.at("PlanetMountains").get<std::string>();
        names.insert(mountains);
        if (const std::string disc = game::PlanetDiscPicture(mountains); !disc.empty())
            names.insert(disc);
        names.insert(game::LanderPictureFor(level));
    }
    return names;
}

TEST(WorldPicturesTest, EveryPictureTheDataAndTheCodeAskForIsBuiltAtBothDensities)
{
    std::set<std::string> names = WorldSetPictures();
    names.merge(LevelPictures());
    names.insert({game::EffectArt::Flame, game::EffectArt::FreeFallBadge, game::EffectArt::DebrisShard,
                  game::EffectArt::HardcoreFrame, game::EffectArt::LandingVignette, "LandingPad",
                  "BonusPickup", "Lander_Hexa_Generic", "Asteroid_Mountains", "Asteroid_Soil"});
    ASSERT_GT(names.size(), 30u);
    for (const std::string& name : names)
        for (const char* density : {"1x", "2x"})
            EXPECT_TRUE(std::filesystem::is_regular_file(kBuilt / density / (name + ".png")))
                << name << " at " << density;
}

TEST(WorldPicturesTest, AnUnknownNameGivesNoPictureAndAWarningNamingIt)
{
    support::TestEngine test;
    engine::LogCapture log;
    const engine::Sprite sprite = game::WorldSprite(test.Engine(), "No_Such_Rock", 2.0f);
    EXPECT_FALSE(sprite.IsDrawable());
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_NE(log.Entries().front().text.find("\"No_Such_Rock\""), std::string::npos);
}

TEST(WorldPicturesTest, ASpriteHasItsWorldSizeAtEitherDensity)
{
    support::TestEngine test;
    const engine::Sprite shown = game::WorldSprite(test.Engine(), "Moon_Satellite", 2.2f);
    const engine::Sprite traced = game::WorldOutlineSprite(test.Engine(), "Moon_Satellite", 2.2f);
    EXPECT_FLOAT_EQ(shown.WorldSize().y, 2.2f);
    EXPECT_FLOAT_EQ(traced.WorldSize().y, 2.2f);
    EXPECT_FLOAT_EQ(traced.WorldSize().x, shown.WorldSize().x);
    const engine::Picture doubled = engine::PictureLibrary(kBuilt, 2).Get("Moon_Satellite");
    ASSERT_TRUE(doubled);
    EXPECT_FLOAT_EQ(doubled.ToSprite(traced.pixelsPerUnit).WorldSize().x, traced.WorldSize().x);
}

/// The opaque pixels' box in the picture's world units around its centre, y up.
engine::Bounds OpaqueBox(const engine::Image& image, float pixelsPerUnit)
{
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.Alpha(x, y) >= 128)
            {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    const float halfW = static_cast<float>(image.width) * 0.5f;
    const float halfH = static_cast<float>(image.height) * 0.5f;
    const engine::Vec3 min{(static_cast<float>(left) - halfW) / pixelsPerUnit,
                           (halfH - static_cast<float>(bottom)) / pixelsPerUnit, 0.0f};
    const engine::Vec3 max{(static_cast<float>(right) - halfW) / pixelsPerUnit,
                           (halfH - static_cast<float>(top)) / pixelsPerUnit, 0.0f};
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

std::vector<std::string> WorldArtNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "art" / "world"))
        if (entry.path().extension() == ".svg")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WorldPicturesTest, EveryObstaclePicturesColliderCoversWhatThePictureShows)
{
    support::TestEngine test;
    const std::vector<std::string> names = WorldArtNames();
    ASSERT_GT(names.size(), 60u);
    constexpr float kSize = 2.0f;
    for (const std::string& name : names)
    {
        // The pad and the pickup are no obstacles: their colliders are boxes and spheres of their own.
        if (name == "LandingPad" || name == "BonusPickup")
            continue;
        SCOPED_TRACE(name);
        game::ObstacleFieldData field;
        game::ObstacleTemplateData obstacle;
        obstacle.name = "Rock" + name;
        obstacle.pictures = {name};
        obstacle.size = kSize;
        field.obstacles.push_back(obstacle);
        engine::GameObject& database = game::BuildObstacleDatabase(test.Engine(), field, name);
        const auto* exact = database.Children().front()->GetComponentInChildren<engine::MeshCollider>();
        ASSERT_TRUE(exact);
        const engine::Picture base = test.Engine().Pictures().GetBase(name);
        ASSERT_TRUE(base);
        const float pixelsPerUnit = static_cast<float>(base.image->height) / kSize;
        const engine::Bounds drawn = OpaqueBox(*base.image, pixelsPerUnit);
        const engine::Bounds shape = exact->Bounds();
        // Within two base pixels on every side: the outline is simplified by one pixel.
        const float tolerance = 2.0f / pixelsPerUnit;
        EXPECT_NEAR(shape.Min().x, drawn.Min().x, tolerance);
        EXPECT_NEAR(shape.Max().x, drawn.Max().x, tolerance);
        EXPECT_NEAR(shape.Min().y, drawn.Min().y, tolerance);
        EXPECT_NEAR(shape.Max().y, drawn.Max().y, tolerance);
    }
}

} // namespace
