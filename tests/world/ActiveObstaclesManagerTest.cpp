#include "game/world/ActiveObstaclesManager.h"

#include "WorldPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using world_test::WorldPlay;

/// A manager at the origin with the default spacing, over a database of inactive templates at local
/// height 0.
struct Field
{
    engine::Ref<game::ActiveObstaclesManager> manager;
    engine::Ref<engine::GameObject> database;
};

Field AddField(engine::Engine& engine, int templates = 2, engine::Vec3 templateScale = {1.0f, 1.0f, 1.0f})
{
    engine::GameObject& database = engine.CreateTemplate("Database");
    for (int i = 0; i < templates; ++i)
    {
        engine::GameObject& obstacle = database.CreateChild("Rock" + std::to_string(i));
        obstacle.GetTransform().SetLocalScale(templateScale);
        obstacle.SetActive(false);
    }
    auto& manager = engine.CreateObject("Obstacles").AddComponent<game::ActiveObstaclesManager>();
    manager.ObstacleDatabase = database;
    return {manager, database};
}

class ActiveObstaclesManagerTest : public testing::Test
{
protected:
    /// The main scene with the field, the lander starting at the given height.
    WorldPlay& Open(float startHeight = 1000.0f)
    {
        m_Play = std::make_unique<WorldPlay>([this](engine::Engine& engine)
                                             { field = AddField(engine, templates, templateScale); },
                                             std::vector{support::MakeLevel("Field", startHeight)});
        return *m_Play;
    }

    Field field;
    int templates = 2;
    engine::Vec3 templateScale{1.0f, 1.0f, 1.0f};

    std::vector<float> PlacedHeights() const
    {
        std::vector<float> heights;
        for (const auto& copy : field.manager->Owner().Children())
            heights.push_back(copy->GetTransform().Position().y);
        return heights;
    }
    void FrameAt(float height)
    {
        m_Play->PutLander(height);
        m_Play->Step();
    }

private:
    std::unique_ptr<WorldPlay> m_Play;
};

TEST_F(ActiveObstaclesManagerTest, ObstaclesComeEveryTwentyUnitsFiftyBelowTheLander)
{
    Open().OpenMenu();
    EXPECT_EQ(PlacedHeights(), (std::vector<float>{950.0f}));
    FrameAt(990.0f);
    EXPECT_EQ(PlacedHeights().size(), 1u) << "ten units down is not yet far enough";
    FrameAt(980.0f);
    FrameAt(970.0f);
    FrameAt(960.0f);
    EXPECT_EQ(PlacedHeights(), (std::vector<float>{950.0f, 930.0f, 910.0f}));
}

TEST_F(ActiveObstaclesManagerTest, ALongFallInOneFramePlacesOneObstacleBelowTheNewHeight)
{
    Open().OpenMenu();
    const std::size_t before = PlacedHeights().size();
    FrameAt(800.0f);
    ASSERT_EQ(PlacedHeights().size(), before + 1) << "no catching up";
    EXPECT_FLOAT_EQ(PlacedHeights().back(), 750.0f);
    EXPECT_FLOAT_EQ(*field.manager->NextObstaclePosition, 740.0f);
}

TEST_F(ActiveObstaclesManagerTest, NothingIsPlacedAtOrBelowTheLandingHeight)
{
    Open(120.0f).OpenMenu();
    for (float height : {120.0f, 100.0f, 60.0f, 0.0f})
        FrameAt(height);
    EXPECT_TRUE(PlacedHeights().empty());
    FrameAt(121.0f);
    EXPECT_TRUE(PlacedHeights().empty()) << "a rising lander has not come down to the next line";
    field.manager->NextObstaclePosition.reset();
    FrameAt(121.0f);
    EXPECT_EQ(PlacedHeights(), (std::vector<float>{71.0f})) << "above it again, placement resumes";
}

TEST_F(ActiveObstaclesManagerTest, AboutHalfTheCopiesAreMirroredAndTheMirrorNegatesTheTemplatesScale)
{
    templateScale = {2.0f, 3.0f, 1.0f};
    Open(100000.0f).OpenMenu();
    int mirrored = 0;
    int placed = 0;
    for (int i = 1; i < 400; ++i)
        FrameAt(100000.0f - 20.0f * static_cast<float>(i));
    for (const auto& copy : field.manager->Owner().Children())
    {
        const engine::Vec3 scale = copy->GetTransform().LocalScale();
        ASSERT_EQ(std::fabs(scale.x), 2.0f);
        ASSERT_EQ(scale.y, 3.0f) << "only x is mirrored";
        mirrored += scale.x < 0.0f ? 1 : 0;
        ++placed;
        EXPECT_TRUE(copy->ActiveSelf()) << "a copy of an inactive template is activated once placed";
    }
    ASSERT_EQ(placed, 400);
    EXPECT_NEAR(mirrored, 200, 40);
}

TEST_F(ActiveObstaclesManagerTest, EachCopyGoesTwentySecondsOfGameTimeAfterItWasPlaced)
{
    WorldPlay& play = Open(5000.0f);
    play.Play();
    play.HoldLanderFor(0.05, 5000.0f);
    ASSERT_FALSE(field.manager->Owner().Children().empty());
    const engine::Ref<engine::GameObject> first = field.manager->Owner().Children().front().get();

    play.HoldLanderFor(19.8, 5000.0f);
    EXPECT_TRUE(first.Get()) << "still there just before its time";
    play.HoldLanderFor(0.3, 5000.0f);
    EXPECT_FALSE(first.Get());
}

TEST_F(ActiveObstaclesManagerTest, AnEmptyDatabaseIsReportedOnceAndPlacesNothing)
{
    templates = 0;
    WorldPlay& play = Open();
    play.OpenMenu();
    for (int i = 1; i < 5; ++i)
        FrameAt(1000.0f - 20.0f * static_cast<float>(i));
    EXPECT_TRUE(PlacedHeights().empty());
    EXPECT_EQ(play.World().Log().Count(engine::LogLevel::Error), 1u);
}

} // namespace
