// The planet's pictures in the backdrop: the level's surfaces, a safe stand-in for a missing one, and the
// disc of a giant planet below a flyby.
#include "game/scenes/PlanetArt.h"

#include "engine/platform/LogCapture.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

namespace
{
TEST(PlanetArtTest, ASurfaceTheLibraryLacksIsTheAsteroidsOfTheSameKindAfterAWarning)
{
    const engine::PictureLibrary pictures(SOFTLAND_BUILT_PICTURES, 1);
    engine::LogCapture log;
    const engine::Texture soil = game::PlanetTexture(pictures, "Vulcan_Soil");
    const engine::Texture rock = game::PlanetTexture(pictures, "Vulcan_Mountains");
    EXPECT_EQ(soil.image, pictures.Get("Asteroid_Soil").image);
    EXPECT_EQ(rock.image, pictures.Get("Asteroid_Mountains").image);
    EXPECT_EQ(soil.wrap, engine::TextureWrap::Repeat);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);

    EXPECT_EQ(game::PlanetTexture(pictures, "Mars_Soil").image, pictures.Get("Mars_Soil").image);
}

TEST(PlanetArtTest, OnlyGiantAndOuterWorldsHaveADisc)
{
    EXPECT_EQ(game::PlanetDiscPicture("Jupiter_Mountains"), "Jupiter_Disc");
    EXPECT_EQ(game::PlanetDiscPicture("Pluto_Mountains"), "Pluto_Disc");
    EXPECT_EQ(game::PlanetDiscPicture("Mars_Mountains"), "");
    EXPECT_EQ(game::PlanetDiscPicture(""), "");
}

const engine::SpriteRenderer& Disc(support::GameWorld& world)
{
    engine::GameObject* disc = support::FindDescendant(*world.Engine().Find("GameCamera"), "PlanetDisc");
    if (!disc)
        throw std::runtime_error("no planet disc under the camera");
    return *disc->GetComponent<engine::SpriteRenderer>();
}

TEST(PlanetArtTest, AFlybyOfAGiantShowsItsDiscAndALandingShowsNone)
{
    game::LevelSettings moon = support::MakeLevel("Moon");
    game::LevelSettings jupiter = support::MakeLevel("Jupiter");
    jupiter.PlanetMountains = "Jupiter_Mountains";
    jupiter.PlanetSoil = "Jupiter_Soil";
    support::GameWorld world(support::GameWorld::Options{}.WithLevels({moon, jupiter}));
    world.LoadMainScene();
    world.Runner().RunFrames(1);
    EXPECT_FALSE(Disc(world).Enabled());

    world.StartPlayOn(1);
    world.Runner().RunFrames(1);
    const engine::SpriteRenderer& disc = Disc(world);
    EXPECT_TRUE(disc.Enabled());
    EXPECT_EQ(disc.Sprite.texture.image, world.Engine().Pictures().Get("Jupiter_Disc").image);
    EXPECT_GT(disc.Sprite.WorldSize().x, 400.0f) << "wider than the view far behind the lander";
}

} // namespace
