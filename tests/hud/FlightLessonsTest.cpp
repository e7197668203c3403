// The first landing mission's lessons: which applies when, and that each is taught once per player.
#include "game/hud/FlightLessons.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/lander/LanderController.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace
{
using game::FlightLessons;

struct LessonCase
{
    const char* name;
    int taught;
    bool freeFall;
    float height;
    bool approaching;
    FlightLessons::Lesson expected;
};

class FlightLessonsAppliesTest : public testing::TestWithParam<LessonCase>
{
};

constexpr int kLetGoTaught = 1 << FlightLessons::LetGo;
constexpr int kAllTaught = (1 << FlightLessons::LessonCount) - 1;

INSTANTIATE_TEST_SUITE_P(
    Moments, FlightLessonsAppliesTest,
    testing::Values(
        LessonCase{"StartOfTheFall", 0, false, 600.0f, false, FlightLessons::LetGo},
        LessonCase{"FreeFallUnderWay", 0, true, 500.0f, false, FlightLessons::LessonCount},
        LessonCase{"LetGoAlreadyTaught", kLetGoTaught, false, 600.0f, false, FlightLessons::LessonCount},
        LessonCase{"LowEnoughToBrake", kLetGoTaught, false, 120.0f, false, FlightLessons::Hold},
        LessonCase{"NearTheApproach", kLetGoTaught, false, 40.0f, false, FlightLessons::TouchDown},
        LessonCase{"TheApproachSweepsTheLanderAcross", 0, false, 14.0f, true, FlightLessons::LessonCount},
        LessonCase{"EverythingTaught", kAllTaught, false, 40.0f, false, FlightLessons::LessonCount}),
    [](const testing::TestParamInfo<LessonCase>& lesson) { return std::string(lesson.param.name); });

TEST_P(FlightLessonsAppliesTest, EachLessonAtTheMomentItApplies)
{
    const LessonCase& moment = GetParam();
    EXPECT_EQ(FlightLessons::Applies(moment.taught, moment.freeFall, moment.height, 150.0f, 60.0f,
                                     moment.approaching),
              moment.expected);
}

/// A flyby, then the first landing mission, both open to a player who has not been taught yet.
support::GameWorld::Options FlybyThenLanding(const std::filesystem::path& folder)
{
    support::StorePrefs(folder, {{"MaxUnlockedLevel", 2}});
    std::vector<game::LevelSettings> levels = support::MakeLevels(2);
    levels[0].MannedDescription = "Flyby";
    return support::GameWorld::Options().WithLevels(std::move(levels)).WithDataDirectory(folder);
}

const engine::Text& Lesson(support::GameWorld& world)
{
    return *support::FindDescendant(*world.Engine().Find("HudCanvas"), "FlightLessons")
                ->GetComponent<engine::Text>();
}

TEST(FlightLessonsTest, TheFirstLessonShowsInTheFirstLandingMissionOnceAndIsStored)
{
    support::TempDirectory folder;
    support::GameWorld world(FlybyThenLanding(folder.Path()));
    world.StartPlayOn(0);
    world.Runner().RunFor(0.5);
    EXPECT_FALSE(Lesson(world).Enabled()) << "not on a flyby";

    world.StartPlayOn(1);
    world.Runner().RunFor(0.5);
    ASSERT_TRUE(Lesson(world).Enabled());
    EXPECT_EQ(Lesson(world).GetText(), "Let go of the engine:\na free fall smashes rocks");
    world.Runner().RunFor(3.0);
    EXPECT_EQ(world.Engine().Prefs().GetInt(FlightLessons::StoredKey, 0) & kLetGoTaught, kLetGoTaught);

    // The next attempt of the same mission does not teach it again.
    game::LanderController::Instance()->ReportDeadlyCollision();
    world.Runner().RunFor(0.5);
    world.StartPlayOn(1);
    world.Runner().RunFor(0.5);
    EXPECT_FALSE(Lesson(world).Enabled());
}

} // namespace
