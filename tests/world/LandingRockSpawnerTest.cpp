/*
 * Checks where and when landing rocks appear, by moving a lander frame by frame and inspecting the
 * children of the spawn point. Open builds a level around one spawner, and Approach then sets the
 * flag that lets spawning begin. With a manual landing phase the rocks form a row that follows the
 * lander through a cursor, LastSpawnX, and go again after seven seconds; without it two rocks
 * flank the lander and stay. Rock choice, height, scale and mirroring are random, so the tests
 * check ranges and proportions for them.
 */
#include "game/world/LandingRockSpawner.h"

#include "WorldPlay.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/mission/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using world_test::WorldPlay;

// Height of the spawn point; the expected rock heights are measured down from it.
constexpr float kGroundLine = -1.25f;

/// A spawner started as the levels database starts it: a spawn point on the ground line and a rock
/// template with a sprite renderer; two pictures to choose from.
class LandingRockSpawnerTest : public testing::Test
{
protected:
    /// With tracedCopies the rocks' outlines come from copies of the pictures at half their size.
    WorldPlay& Open(bool manualLanding, float chanceForClear = 0.0f, bool tracedCopies = false)
    {
        game::LevelSettings level = support::MakeLevel("Rocks", 5000.0f);
        level.ManualLandingPhase = manualLanding;
        m_Play = std::make_unique<WorldPlay>(
            [this, chanceForClear, tracedCopies](engine::Engine& engine)
            {
                engine::GameObject& point = engine.CreateObject("SpawnPoint");
                point.GetTransform().SetPosition({0.0f, kGroundLine, 2.0f});
                engine::GameObject& rock = engine.CreateTemplate("PlanetObstacle");
                world_test::AddDiscSprite(rock);
                auto& made = engine.CreateObject("Set").AddComponent<game::LandingRockSpawner>();
                made.ChanceForClear = chanceForClear;
                for (int diameter : {32, 24})
                {
                    made.RockSprites.push_back(engine::Sprite::FromImage(
                        support::DiscPicture(diameter, {0.6f, 0.5f, 0.4f, 1.0f}), 16.0f));
                    // The outline list is filled in step with RockSprites, so one index names a
                    // picture and its copy. Both use the same 16.0f, which makes a copy half as
                    // wide in the world as its picture.
                    if (tracedCopies)
                        made.RockOutlines.push_back(engine::Sprite::FromImage(
                            support::DiscPicture(diameter / 2, {0.6f, 0.5f, 0.4f, 1.0f}), 16.0f));
                }
                // Comes after the chance, pictures and outlines are set, so spawning starts with
                // the complete settings.
                made.StartSpawning(point, rock);
                spawner = made;
                spawnPoint = point;
            },
            std::vector<game::LevelSettings>{level});
        return *m_Play;
    }
    // Dereferences the level manager, so a test has to open the menu or start play first.
    void Approach() { game::LevelManager::Instance()->ApproachingPlanet = true; }
    void FrameAt(float x)
    {
        // The position is set before the step, so the spawner works with this x in the same frame.
        m_Play->PutLander(5000.0f, x);
        m_Play->Step();
    }
    std::vector<engine::GameObject*> Rocks() const
    {
        std::vector<engine::GameObject*> rocks;
        // Rocks already marked for removal may still be children, so they are skipped. The
        // remaining ones keep child order, which the tests read as the order of placement. The
        // pointers own nothing and should not be kept across frames that may remove a rock.
        for (const auto& child : spawnPoint->Children())
            if (!child->IsPendingRemoval())
                rocks.push_back(child.get());
        return rocks;
    }

    engine::Ref<game::LandingRockSpawner> spawner;
    engine::Ref<engine::GameObject> spawnPoint;

private:
    std::unique_ptr<WorldPlay> m_Play;
};

TEST_F(LandingRockSpawnerTest, NothingIsPlacedBeforeTheApproachInEitherMode)
{
    for (bool manual : {true, false})
    {
        Open(manual).OpenMenu();
        for (int i = 0; i < 30; ++i)
            FrameAt(static_cast<float>(i));
        EXPECT_TRUE(Rocks().empty()) << (manual ? "row" : "static");
    }
}

TEST_F(LandingRockSpawnerTest, WithoutGapsTheRowIsEvenlySpacedAheadOfTheLander)
{
    Open(true).OpenMenu();
    Approach();
    // Moves the lander from 0 to 30 in half units, which leaves the cursor plenty of frames to
    // fill the row at one step a frame.
    for (int i = 0; i <= 60; ++i)
        FrameAt(static_cast<float>(i) * 0.5f);

    std::vector<engine::GameObject*> rocks = Rocks();
    ASSERT_GE(rocks.size(), 5u);
    for (std::size_t i = 0; i < rocks.size(); ++i)
    {
        const engine::Transform& placed = rocks[i]->GetTransform();
        EXPECT_FLOAT_EQ(placed.Position().x, -6.0f + 10.0f * static_cast<float>(i))
            << "the first 6 behind the lander's start, then every 10";
        EXPECT_LE(placed.Position().y, kGroundLine);
        EXPECT_GE(placed.Position().y, kGroundLine - 1.0f);
        EXPECT_FLOAT_EQ(placed.Position().z, 2.0f) << "the spawn point's depth";
        const float scale = placed.LocalScale().x;
        EXPECT_TRUE(scale >= 0.7f && scale <= 1.0f &&
                    placed.LocalScale() == (engine::Vec3{scale, scale, scale}));
        const auto* shape = rocks[i]->GetComponent<engine::PolygonCollider2D>();
        ASSERT_TRUE(shape) << "row rocks get an outline shape";
        EXPECT_TRUE(shape->IsTrigger());
        EXPECT_FALSE(shape->Paths().empty());
    }
    // At x = 30 the limit is 48, so in the sequence -6, 4, 14, 24, 34, 44 the last value still
    // fits and a rock at 54 would fail.
    EXPECT_LE(rocks.back()->GetTransform().Position().x, 30.0f + 18.0f) << "the row reaches about 18 ahead";
}

TEST_F(LandingRockSpawnerTest, ARowRocksOutlineIsTracedFromTheCopyOfItsOwnPicture)
{
    Open(true, 0.0f, true).OpenMenu();
    Approach();
    for (int i = 0; i <= 60; ++i)
        FrameAt(static_cast<float>(i) * 0.5f);
    const std::vector<engine::GameObject*> rocks = Rocks();
    ASSERT_GE(rocks.size(), 5u);
    for (const engine::GameObject* rock : rocks)
    {
        const float shown = rock->GetComponent<engine::SpriteRenderer>()->Sprite.WorldSize().x;
        // Starts with the bounds inverted, so the first outline point sets both of them.
        float left = 1e9f, right = -1e9f;
        for (const auto& path : rock->GetComponent<engine::PolygonCollider2D>()->Paths())
            for (const engine::Vec2& point : path)
            {
                left = std::min(left, point.x);
                right = std::max(right, point.x);
            }
        // Neither width includes the rock's own scale. With 16 pixels to a unit the pictures are 2
        // and 1.5 wide and their copies 1 and 0.75; the tolerance of 0.15 is less than the 0.25
        // between the copies, so an outline from the wrong one is noticed.
        EXPECT_NEAR(right - left, shown * 0.5f, 0.15f) << "half the shown picture: its copy's outline";
    }
}

TEST_F(LandingRockSpawnerTest, AGapAdvancesTheCursorByTheClearWidthOneStepAFrame)
{
    // A chance of 1 turns every draw into a gap, so the cursor moves while no rock is placed.
    Open(true, 1.0f).OpenMenu();
    Approach();
    const float start = spawner->LastSpawnX();
    FrameAt(0.0f);
    EXPECT_FLOAT_EQ(spawner->LastSpawnX(), start + 5.0f);
    // The lander has not moved, yet the cursor advances again: it catches up by one clear width of
    // 5 per frame, not all at once.
    FrameAt(0.0f);
    EXPECT_FLOAT_EQ(spawner->LastSpawnX(), start + 10.0f);
    EXPECT_TRUE(Rocks().empty());
}

TEST_F(LandingRockSpawnerTest, RowRocksGoSevenSecondsAfterTheyArePlaced)
{
    WorldPlay& play = Open(true);
    play.Play();
    Approach();
    FrameAt(0.0f);
    ASSERT_EQ(Rocks().size(), 1u);
    // Held as a Ref because it reads as null once the rock is removed, where a plain pointer would
    // dangle.
    const engine::Ref<engine::GameObject> first = Rocks().front();
    play.HoldLanderFor(6.8, 5000.0f);
    EXPECT_TRUE(first.Get());
    // The two waits bracket the lifetime: the rock is there after 6.8 s and gone after 7.2 s.
    play.HoldLanderFor(0.4, 5000.0f);
    EXPECT_FALSE(first.Get());
}

TEST_F(LandingRockSpawnerTest, AStraightLandingGetsExactlyTwoRocksThatStay)
{
    WorldPlay& play = Open(false);
    play.Play();
    Approach();
    play.PutLander(5000.0f, 3.0f);
    play.Step();
    const float landerX = play.Lander().Owner().GetTransform().Position().x;
    // Ten seconds is longer than the seven a row rock lasts, so a rock still present here has no
    // such lifetime.
    play.HoldLanderFor(10.0, 5000.0f);

    const std::vector<engine::GameObject*> rocks = Rocks();
    ASSERT_EQ(rocks.size(), 2u);
    const engine::Vec3 left = rocks[0]->GetTransform().Position();
    const engine::Vec3 right = rocks[1]->GetTransform().Position();
    // With the lander at x = 3 the left rock belongs between -5.5 and -3 and the right one between
    // 9 and 11.5.
    EXPECT_TRUE(left.x >= landerX - 8.5f && left.x <= landerX - 6.0f) << left.x;
    EXPECT_TRUE(right.x >= landerX + 6.0f && right.x <= landerX + 8.5f) << right.x;
    for (const engine::GameObject* rock : rocks)
    {
        const float y = rock->GetTransform().Position().y;
        EXPECT_TRUE(y >= kGroundLine - 2.8f && y <= kGroundLine - 1.2f) << y;
        EXPECT_FALSE(rock->GetComponent<engine::PolygonCollider2D>()) << "no added shape";
    }
    EXPECT_TRUE(spawner->SpawnedForStaticLanding());
}

TEST_F(LandingRockSpawnerTest, AboutHalfTheRocksShowTheirPictureMirrored)
{
    Open(true).OpenMenu();
    Approach();
    // Covers 8000 units at 2 a frame; with a rock every 10 units the row has room for about 800,
    // enough for the share of mirrored ones to settle near one half.
    for (int i = 0; i < 4000; ++i)
        FrameAt(static_cast<float>(i) * 2.0f);
    int flipped = 0;
    const std::vector<engine::GameObject*> rocks = Rocks();
    for (const engine::GameObject* rock : rocks)
    {
        flipped += rock->GetComponent<engine::SpriteRenderer>()->FlipX ? 1 : 0;
        EXPECT_EQ(rock->GetTransform().LocalScale().x > 0.0f, true) << "a sprite flip, not a negative scale";
    }
    ASSERT_GT(rocks.size(), 200u);
    EXPECT_NEAR(static_cast<double>(flipped) / static_cast<double>(rocks.size()), 0.5, 0.08);
}

} // namespace
