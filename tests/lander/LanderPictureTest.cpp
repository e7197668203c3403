#include "game/lander/LanderPicture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"
#include "game/scenes/LanderEffects.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

namespace
{
struct Mission
{
    const char* kind;
    int nation;
    const char* year;
    const char* soil;
    const char* picture;
};

game::LevelSettings LevelOf(const Mission& mission)
{
    game::LevelSettings level = support::MakeLevel("Mission");
    level.MannedDescription = mission.kind;
    level.NationIndex = mission.nation;
    level.MissionYear = mission.year;
    level.PlanetSoil = mission.soil;
    return level;
}

class LanderPictureByMission : public testing::TestWithParam<Mission>
{
};

TEST_P(LanderPictureByMission, ShowsTheMissionsSilhouetteInItsNationsLivery)
{
    EXPECT_EQ(game::LanderPictureFor(LevelOf(GetParam())), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(
    Missions, LanderPictureByMission,
    testing::Values(Mission{"Flyby", 1, "1965", "Mars_Soil", "Lander_Probe_USA"},
                    Mission{"Manned", 1, "1969", "Moon_Soil", "Lander_Crewed_USA"},
                    Mission{"Unmanned", 0, "1966", "Moon_Soil", "Lander_Petals_USSR"},
                    Mission{"Unmanned", 0, "1970", "Venus_Soil", "Lander_Petals_USSR"},
                    Mission{"Unmanned", 1, "1966", "Moon_Soil", "Lander_Tripod_USA"},
                    Mission{"Unmanned", 1, "1976", "Mars_Soil", "Lander_Hexa_USA"},
                    Mission{"Unmanned", 1, "1997", "Mars_Soil", "Lander_Airbag_USA"},
                    Mission{"Unmanned", 1, "2008", "Mars_Soil", "Lander_Hexa_USA"},
                    Mission{"Unmanned", 1, "2012", "Mars_Soil", "Lander_SkyCrane_USA"},
                    Mission{"Unmanned", 2, "2005", "Titan_Soil", "Lander_Saucer_Europe"},
                    Mission{"Unmanned", 2, "2014", "Comet_Soil", "Lander_Box_Europe"},
                    Mission{"Unmanned", 3, "2013", "Moon_Soil", "Lander_Box_China"},
                    Mission{"Unmanned", 4, "2024", "Moon_Soil", "Lander_Box_Japan"},
                    Mission{"Unmanned", 5, "2023", "Moon_Soil", "Lander_Box_India"},
                    // A nation past the known liveries, and a year that is no number, still get a lander.
                    Mission{"Unmanned", 9, "1990", "Moon_Soil", "Lander_Hexa_Generic"},
                    Mission{"Unmanned", -1, "soon", "Mars_Soil", "Lander_Hexa_Generic"},
                    Mission{"Unmanned", 1, "soon", "Mars_Soil", "Lander_Hexa_USA"}));

const engine::Sprite& LanderSprite()
{
    engine::GameObject* picture =
        support::FindDescendant(game::LanderController::Instance()->Owner(), game::LanderPictureName);
    if (!picture)
        throw std::runtime_error("the lander has no picture child");
    return picture->GetComponent<engine::SpriteRenderer>()->Sprite;
}

TEST(LanderPictureTest, TheSceneShowsTheCurrentLevelsLanderAtTheLandersSize)
{
    game::LevelSettings luna = LevelOf({"Unmanned", 0, "1966", "Moon_Soil", ""});
    game::LevelSettings apollo = LevelOf({"Manned", 1, "1969", "Moon_Soil", ""});
    support::GameWorld world(support::GameWorld::Options{}.WithLevels({luna, apollo}));
    world.LoadMainScene();
    world.Runner().RunFrames(1);
    EXPECT_EQ(LanderSprite().texture.image, world.Engine().Pictures().Get("Lander_Petals_USSR").image);

    world.StartPlayOn(1);
    world.Runner().RunFrames(1);
    const engine::Sprite& sprite = LanderSprite();
    EXPECT_EQ(sprite.texture.image, world.Engine().Pictures().Get("Lander_Crewed_USA").image);
    EXPECT_FLOAT_EQ(sprite.WorldSize().x, 1.6f);
    EXPECT_FLOAT_EQ(sprite.WorldSize().y, 2.0f);
}

} // namespace
