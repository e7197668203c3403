/*
 * Checks how a levels database picks one set of world objects for the current level and lays it
 * out, and how the start holder behaves afterwards. BuildSets fills the world with three sets and
 * records Refs to their parts, so a test can see what was removed, since those Refs turn null. The
 * level's AssetsIndex selects the set: its start group members move under the shared holder, its
 * other pieces move under the database, and the remaining sets go. The last test runs without a
 * database and watches many holders being mirrored and removed.
 */
#include "game/world/LevelsDatabase.h"

#include "WorldPlay.h"
#include "game/world/ActiveObstaclesManager.h"
#include "game/world/LandingRockSpawner.h"
#include "game/world/StartBrakeKillerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using world_test::WorldPlay;

constexpr int kSetCount = 3;

/// Three level sets: a start group of two members (child 0, placed anywhere) and one world piece each;
/// set 1 also carries a rock spawner.
struct Sets
{
    std::vector<engine::Ref<engine::GameObject>> sets;
    // Two entries per set, left then right, so set i has its members at 2 * i and 2 * i + 1.
    std::vector<engine::Ref<engine::GameObject>> startMembers;
    std::vector<engine::Ref<engine::GameObject>> worldPieces;
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::GameObject> database;
    engine::Ref<game::LandingRockSpawner> spawner;
    /// Each set's obstacle field's templates.
    std::vector<engine::Ref<engine::GameObject>> obstacleTemplates;
};

void BuildSets(engine::Engine& engine, Sets& built)
{
    // The builder can run again for another level. Without this reset the new Refs would be
    // appended, and indices 0 to 2 would still point to objects of the earlier world.
    built = {};
    engine::GameObject& holder = engine.CreateObject("StartBrakeKiller");
    built.holder = holder;
    engine::GameObject& spawnPoint = engine.CreateObject("SpawnPoint");
    engine::GameObject& rock = engine.CreateTemplate("PlanetObstacle");
    for (int i = 0; i < kSetCount; ++i)
    {
        engine::GameObject& set = engine.CreateObject("Set" + std::to_string(i));
        // Sets stand 100 apart, so an expected position also tells which set an object came from.
        set.GetTransform().SetPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
        engine::GameObject& group = set.CreateChild("StartGroup");
        // The height of 77 is there to be replaced by the layout, whereas x and z must survive it.
        group.GetTransform().SetLocalPosition({2.0f, 77.0f, 3.0f});
        engine::GameObject& left = group.CreateChild("Left");
        left.GetTransform().SetLocalPosition({-5.0f, 1.0f, 0.0f});
        engine::GameObject& right = group.CreateChild("Right");
        right.GetTransform().SetLocalPosition({6.0f, -2.0f, 0.0f});
        built.startMembers.push_back(left);
        built.startMembers.push_back(right);
        engine::GameObject& piece = set.CreateChild("Piece");
        piece.GetTransform().SetLocalPosition({1.0f, 50.0f, 0.0f});
        // A scale other than one reveals whether the world scale is kept when the piece changes
        // its parent.
        piece.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        built.worldPieces.push_back(piece);
        if (i == 1)
            built.spawner = set.AddComponent<game::LandingRockSpawner>();
        // The templates are not children of the set; the field's ObstacleDatabase is the link
        // through which they have to be removed along with it.
        engine::GameObject& templates = engine.CreateTemplate("Obstacles" + std::to_string(i));
        set.CreateChild("Field").AddComponent<game::ActiveObstaclesManager>().ObstacleDatabase = templates;
        built.obstacleTemplates.push_back(templates);
        built.sets.push_back(set);
    }
    auto& database = engine.CreateObject("LevelsDatabase").AddComponent<game::LevelsDatabase>();
    // The order of this list gives AssetsIndex its meaning: entry 0 is the set for index 0.
    database.ObstaclesPerLevel = built.sets;
    database.StartBrakeKiller = holder;
    // Despite its name this field takes the spawn point object; the spawner component itself sits
    // on set 1.
    database.LandingRockSpawner = spawnPoint;
    database.LandingRockPrefab = rock;
    built.database = database.Owner();
}

class LevelsDatabaseTest : public testing::TestWithParam<int>
{
};

TEST_P(LevelsDatabaseTest, KeepsTheSetOfTheLevelsAssetsIndexAndLaysItOut)
{
    const int assetsIndex = GetParam();
    game::LevelSettings level = support::MakeLevel("Kept", 600.0f);
    level.AssetsIndex = assetsIndex;
    Sets built;
    WorldPlay play([&built](engine::Engine& engine) { BuildSets(engine, built); }, {level});
    play.OpenMenu();
    play.Step();

    // For 3 and -1 no set matches, so all three are removed and the holder stays without children.
    const bool keeps = assetsIndex >= 0 && assetsIndex < kSetCount;
    for (int i = 0; i < kSetCount; ++i)
        EXPECT_EQ(built.sets[static_cast<std::size_t>(i)].Get() != nullptr, i == assetsIndex)
            << "set " << i << ": only the current level's set stays";
    for (int i = 0; i < kSetCount; ++i)
        EXPECT_EQ(built.obstacleTemplates[static_cast<std::size_t>(i)].Get() != nullptr, i == assetsIndex)
            << "set " << i << ": a removed set's obstacle templates go with it";
    ASSERT_TRUE(built.holder.Get());
    EXPECT_EQ(built.holder->Children().size(), keeps ? 2u : 0u);
    if (!keeps)
        return;

    engine::GameObject& set = *built.sets[static_cast<std::size_t>(assetsIndex)];
    // Piece and Field both have to leave, so the group, now without members, is the single child
    // left.
    ASSERT_EQ(set.Children().size(), 1u) << "the start group holder stays in the set, the piece moves out";
    const float setX = 100.0f * static_cast<float>(assetsIndex);
    EXPECT_EQ(set.Children().front()->GetTransform().Position(), (engine::Vec3{setX + 2.0f, 200.0f, 3.0f}))
        << "400 below the lander's start of 600, x and z kept";

    const engine::GameObject& left = *built.startMembers[static_cast<std::size_t>(2 * assetsIndex)];
    const engine::GameObject& right = *built.startMembers[static_cast<std::size_t>(2 * assetsIndex + 1)];
    EXPECT_EQ(left.Parent(), built.holder.Get());
    // For set 1 the group ends up at (102, 200, 3), and the left member's offset of (-5, 1, 0)
    // gives (97, 201, 3). The members thus follow the group's new height although they now belong
    // to the holder.
    EXPECT_EQ(left.GetTransform().Position(), (engine::Vec3{setX - 3.0f, 201.0f, 3.0f}));
    EXPECT_EQ(right.GetTransform().Position(), (engine::Vec3{setX + 8.0f, 198.0f, 3.0f}));

    const engine::GameObject& piece = *built.worldPieces[static_cast<std::size_t>(assetsIndex)];
    // The parent changes, but the world position stays as built: only the start group is shifted
    // in height.
    EXPECT_EQ(piece.Parent(), built.database.Get());
    EXPECT_EQ(piece.GetTransform().Position(), (engine::Vec3{setX + 1.0f, 50.0f, 0.0f}));
    EXPECT_EQ(piece.GetTransform().LossyScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));

    if (assetsIndex == 1)
    {
        EXPECT_FLOAT_EQ(built.spawner->LastSpawnX(),
                        play.Lander().Owner().GetTransform().Position().x - 20.0f)
            << "the kept set's spawner was started";
    }
}

// Covers each valid index and the nearest invalid one on either side: 3 is one past the last set,
// -1 one before the first.
INSTANTIATE_TEST_SUITE_P(AssetsIndex, LevelsDatabaseTest, testing::Values(0, 1, 2, 3, -1));

TEST(LevelsDatabaseSharing, TwoLevelsWithOneAssetsIndexUseTheSameSet)
{
    std::vector<game::LevelSettings> levels{support::MakeLevel("First", 600.0f),
                                            support::MakeLevel("Second", 600.0f)};
    levels[0].AssetsIndex = 2;
    levels[1].AssetsIndex = 2;
    Sets built;
    WorldPlay play([&built](engine::Engine& engine) { BuildSets(engine, built); }, levels);
    for (int level = 0; level < 2; ++level)
    {
        // The second round shows that using set 2 for the first level does not use it up for the
        // next one with the same index.
        play.Play(level);
        play.Step();
        EXPECT_TRUE(built.sets[2].Get()) << "level " << level;
        EXPECT_FALSE(built.sets[0].Get() || built.sets[1].Get()) << "level " << level;
    }
}

TEST(StartBrakeKillerControllerTest, MirrorsAboutHalfTheHoldersAndTakesThemAwayAfterFifteenSeconds)
{
    std::vector<engine::Ref<engine::GameObject>> holders;
    WorldPlay play(
        [&holders](engine::Engine& engine)
        {
            // Keeps the list to the holders of the latest world if the builder runs more than
            // once.
            holders.clear();
            for (int i = 0; i < 200; ++i)
            {
                engine::GameObject& holder = engine.CreateObject("StartBrakeKiller");
                holder.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
                holder.CreateChild("Piece");
                holder.AddComponent<game::StartBrakeKillerController>();
                holders.push_back(holder);
            }
        },
        {support::MakeLevel("Start", 5000.0f)});
    play.Play();
    play.HoldLanderFor(0.1, 5000.0f);

    int mirrored = 0;
    for (const auto& holder : holders)
    {
        const engine::Vec3 scale = holder->GetTransform().LocalScale();
        // Mirroring may change only the sign of x; y, z and the size must stay as built.
        EXPECT_TRUE(scale == (engine::Vec3{1.0f, 1.0f, 1.0f}) || scale == (engine::Vec3{-1.0f, 1.0f, 1.0f}));
        mirrored += scale.x < 0.0f ? 1 : 0;
    }
    // For 200 even draws the standard deviation is about 7, so a margin of 25 rarely fails by
    // chance but still catches a one-sided draw.
    EXPECT_NEAR(mirrored, 100, 25);

    play.HoldLanderFor(14.7, 5000.0f);
    EXPECT_TRUE(holders.front().Get()) << "still there just before 15 s";
    // Brings the total from 14.8 s to 15.2 s, just past the moment of removal.
    play.HoldLanderFor(0.4, 5000.0f);
    for (const auto& holder : holders)
        EXPECT_FALSE(holder.Get()) << "gone with its pieces, mirrored or not";
}

} // namespace
