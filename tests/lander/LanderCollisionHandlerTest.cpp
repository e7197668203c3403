#include "game/lander/LanderCollisionHandler.h"

#include "LanderPlay.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using engine::Vec3;
using lander_test::AddBonus;
using lander_test::AddObstacle;
using lander_test::LanderPlay;
using lander_test::Obstacle;
using support::GameWorld;

game::LevelSettings Level(float landerHeight, float collisionSpeed = 5.0f)
{
    game::LevelSettings level = support::MakeLevel("Collisions", landerHeight);
    level.CollisionSpeed = collisionSpeed;
    return level;
}

GameWorld::Options OneLevel(game::LevelSettings level)
{
    return GameWorld::Options().WithLevels({std::move(level)});
}

struct Touchdown
{
    float closingSpeed = -1.0f;
    bool landed = false;
    bool destroyed = false;
};

// A straight fall from 40 units onto the pad, through the physics engine.
Touchdown FallOntoThePad(float collisionSpeed)
{
    LanderPlay play(OneLevel(Level(40.0f, collisionSpeed)));
    lander_test::ContactProbe& contacts = play.AddContactProbe();
    const bool ended = play.StepUntilTheEnd(500);
    EXPECT_TRUE(ended) << "the lander reached the pad";
    Touchdown touchdown{-1.0f, play.Lander().IsLanded, play.Lander().IsDestroyed};
    for (const engine::Contact& contact : contacts.contacts)
        if (contact.otherCollider && contact.otherCollider->Owner().Name() == "LandingPad")
            touchdown.closingSpeed = contact.relativeVelocity.y;
    return touchdown;
}

TEST(LanderCollisionHandler, APadTouchdownAtExactlyTheCollisionSpeedIsACrashAndJustBelowItALanding)
{
    const Touchdown gentle = FallOntoThePad(1000.0f);
    ASSERT_TRUE(gentle.landed);
    // The speed limit has the lander falling at its maximum speed by the time it reaches the pad.
    ASSERT_NEAR(gentle.closingSpeed, 15.0f, 0.5f) << "positive while the lander moves down onto the pad";

    const Touchdown atTheLimit = FallOntoThePad(gentle.closingSpeed);
    EXPECT_EQ(atTheLimit.closingSpeed, gentle.closingSpeed) << "the same fall";
    EXPECT_TRUE(atTheLimit.destroyed);
    EXPECT_FALSE(atTheLimit.landed);

    const Touchdown justBelow =
        FallOntoThePad(std::nextafter(gentle.closingSpeed, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(justBelow.closingSpeed, gentle.closingSpeed);
    EXPECT_TRUE(justBelow.landed);
    EXPECT_FALSE(justBelow.destroyed);
}

enum class Outcome
{
    Landing,
    Crash,
    LogOnly
};

struct ContactCase
{
    const char* otherName;
    float closingSpeed;
    Outcome outcome;
    const char* logLine;
};

class SolidContact : public testing::TestWithParam<ContactCase>
{
};

TEST_P(SolidContact, ThePadLandsOrCrashesBySpeedAndAnythingElseOnlyWritesTheCollisionLine)
{
    const ContactCase& touch = GetParam();
    LanderPlay play(OneLevel(Level(400.0f, 5.0f)));
    game::LanderController& lander = play.Lander();
    play.Steps(2);
    engine::GameObject& other = play.Engine().CreateObject(touch.otherName);
    other.GetTransform().SetPosition({500.0f, 0.0f, 0.0f});
    engine::BoxCollider& otherCollider = other.AddComponent<engine::BoxCollider>();

    engine::LogCapture log;
    play.Engine().SendContact(lander.Owner(),
                              engine::Contact{engine::Ref<engine::Collider>(play.LanderCollider()),
                                              engine::Ref<engine::Collider>(otherCollider),
                                              {0.3f, touch.closingSpeed, 0.0f}});

    EXPECT_EQ(lander.IsLanded, touch.outcome == Outcome::Landing);
    EXPECT_EQ(lander.IsDestroyed, touch.outcome == Outcome::Crash);
    if (touch.outcome == Outcome::LogOnly)
    {
        EXPECT_EQ(log.Entries(), (std::vector<engine::LogEntry>{{engine::LogLevel::Info, touch.logLine}}));
        EXPECT_EQ(play.Levels().RetriesAfterLastSuccess(), 0);
        EXPECT_FALSE(play.Levels().IsSlowingDownAfterCrash());
    }
    else
    {
        EXPECT_EQ(log.Count(engine::LogLevel::Info), 0u) << "the pad writes no collision line";
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, SolidContact,
                         testing::Values(ContactCase{"LandingPad", 5.0f, Outcome::Crash, ""},
                                         ContactCase{"LandingPad", std::nextafter(5.0f, 0.0f),
                                                     Outcome::Landing, ""},
                                         ContactCase{"LandingPad", 0.5f, Outcome::Landing, ""},
                                         ContactCase{"LandingPad", 14.0f, Outcome::Crash, ""},
                                         ContactCase{"LanderCollider", 1.0f, Outcome::LogOnly, "Collision 1"},
                                         ContactCase{"LandingPad (1)", 1.0f, Outcome::LogOnly, "Collision 1"},
                                         ContactCase{"Ground", 4.5f, Outcome::LogOnly, "Collision 4.5"},
                                         ContactCase{"Rock", -2.25f, Outcome::LogOnly, "Collision -2.25"},
                                         ContactCase{"Wall", 0.0f, Outcome::LogOnly, "Collision 0"}));

TEST(LanderCollisionHandler, HittingASolidObstacleInFlightOnlyLogsAndTheAttemptGoesOn)
{
    LanderPlay play(OneLevel(Level(60.0f)));
    engine::GameObject& ledge = play.Engine().CreateObject("Ledge");
    ledge.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
    ledge.AddComponent<engine::BoxCollider>().SetSize({6.0f, 1.0f, 1.0f});
    lander_test::ContactProbe& contacts = play.AddContactProbe();
    engine::LogCapture log;

    play.Steps(200);
    ASSERT_FALSE(contacts.contacts.empty()) << "the lander came down on the ledge";
    EXPECT_GT(contacts.contacts.front().relativeVelocity.y, 0.0f);
    EXPECT_FALSE(play.Lander().IsLanded);
    EXPECT_FALSE(play.Lander().IsDestroyed);
    EXPECT_GT(play.Height(), 50.0f) << "it rests on the ledge";
    const std::vector<engine::LogEntry> lines = log.Entries();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().level, engine::LogLevel::Info);
    EXPECT_TRUE(lines.front().text.starts_with("Collision ")) << lines.front().text;
}

// Lets the lander fall through an obstacle placed in its path, step by step, and follows the stub.
struct ObstaclePass
{
    bool promotedWithoutEnding = false;
    int promotedAtStep = -1;
    int endedAtStep = -1;
};

class ObstacleInThePath : public testing::TestWithParam<const char*>
{
};

TEST_P(ObstacleInThePath, OutsideFreeFallTheFirstEntryArmsTheMeshAndTheSecondCrashes)
{
    LanderPlay play(OneLevel(Level(400.0f)));
    game::LanderController& lander = play.Lander();
    Obstacle rock = AddObstacle(play.Engine(), GetParam(), {0.0f, 375.0f, 0.0f});
    const int points = play.Levels().TotalPoints;

    int promotedAt = -1;
    int step = 0;
    for (; step < 300 && !lander.IsDestroyed; ++step)
    {
        play.Steps(1);
        if (promotedAt < 0 && rock.stub.WasPromotedToPolygonCollider())
        {
            promotedAt = step;
            EXPECT_FALSE(lander.IsDestroyed) << "entering the coarse sphere is harmless";
            EXPECT_FALSE(rock.sphere.Enabled());
            EXPECT_TRUE(rock.mesh.Enabled());
        }
    }
    ASSERT_GE(promotedAt, 0);
    ASSERT_FALSE(play.Levels().IsFreefallActivated());
    EXPECT_TRUE(lander.IsDestroyed) << "touching the exact mesh afterwards is a crash";
    EXPECT_GT(step, promotedAt + 1);
    EXPECT_FALSE(rock.object.IsPendingRemoval()) << "a crash leaves the rock";
    EXPECT_EQ(play.Levels().TotalPoints, points);
    EXPECT_EQ(play.Levels().RetriesAfterLastSuccess(), 1);
}

TEST_P(ObstacleInThePath, InFreeFallTheHitDestroysTheObstacleAndBoostsTheLander)
{
    game::LevelSettings level = Level(400.0f);
    level.FreeFallMinimumTime = 1.0f;
    LanderPlay play(OneLevel(level));
    game::LanderController& lander = play.Lander();
    Obstacle rock = AddObstacle(play.Engine(), GetParam(), {0.0f, 370.0f, 0.0f});
    const engine::Ref<engine::GameObject> rockRef(rock.object);
    const engine::Ref<engine::MeshCollider> meshRef(rock.mesh);
    int destructions = 0;
    bool meshDisabledWhenReported = false;
    lander.OnRockDestruction.Subscribe(
        [&](Vec3 at)
        {
            ++destructions;
            meshDisabledWhenReported = meshRef && !meshRef->Enabled();
            EXPECT_NEAR(at.y, 370.0f, 1e-4f);
        });
    const int points = play.Levels().TotalPoints;

    play.Steps(300);
    ASSERT_TRUE(lander.IsLanded || lander.Owner().GetTransform().Position().y < 370.0f);
    EXPECT_EQ(destructions, 1);
    EXPECT_TRUE(meshDisabledWhenReported) << "the entered collider is switched off";
    EXPECT_FALSE(rockRef) << "the obstacle is removed";
    EXPECT_FALSE(lander.IsDestroyed);
    EXPECT_GT(play.Levels().LastBankedFreefallPoints(), 0) << "the rock ends the fall and banks it";
    EXPECT_EQ(play.Levels().TotalPoints, points + 200 + play.Levels().LastBankedFreefallPoints());
    EXPECT_EQ(play.PlayCount("BoostUsed"), 2);
}

INSTANTIATE_TEST_SUITE_P(Names, ObstacleInThePath, testing::Values("Rock", "PlanetObstacle"));

struct TriggerCase
{
    const char* bodyName;
    bool hasStub;
    bool hasBody;
    bool destroyable;
};

class ObstacleName : public testing::TestWithParam<TriggerCase>
{
};

TEST_P(ObstacleName, OnlyBodiesNamedRockOrPlanetObstacleWithAStubAreObstacles)
{
    const TriggerCase& trigger = GetParam();
    game::LevelSettings level = Level(400.0f);
    level.FreeFallMinimumTime = 0.1f;
    LanderPlay play(OneLevel(level));
    game::LanderController& lander = play.Lander();
    play.Steps(10);
    ASSERT_TRUE(play.Levels().IsFreefallActivated());

    // Far from the lander: the entries are handed over here, not found by the physics.
    engine::GameObject& object = play.Engine().CreateObject(trigger.bodyName);
    object.GetTransform().SetPosition({500.0f, 0.0f, 0.0f});
    if (trigger.hasBody)
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::MeshCollider& mesh = object.AddComponent<engine::MeshCollider>();
    mesh.SetSharedMesh(game::RegularPolygonMesh(1.5f, 7));
    mesh.SetIsTrigger(true);
    mesh.SetEnabled(false);
    engine::SphereCollider& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetIsTrigger(true);
    if (trigger.hasStub)
        object.AddComponent<game::CloseColliderStub>();
    const int points = play.Levels().TotalPoints;
    auto enter = [&](engine::Collider& entered)
    {
        play.Engine().SendTriggerEnter(
            lander.Owner(), engine::TriggerEntry{engine::Ref<engine::Collider>(play.LanderCollider()),
                                                 engine::Ref<engine::Collider>(entered)});
    };

    enter(sphere);
    EXPECT_EQ(mesh.Enabled(), trigger.destroyable);
    enter(mesh);
    EXPECT_EQ(object.IsPendingRemoval(), trigger.destroyable);
    EXPECT_EQ(play.Levels().TotalPoints,
              points + (trigger.destroyable ? 200 + play.Levels().LastBankedFreefallPoints() : 0));
    EXPECT_FALSE(lander.IsDestroyed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ObstacleName,
    testing::Values(TriggerCase{"Rock", true, true, true}, TriggerCase{"RockLarge(Clone)", true, true, true},
                    TriggerCase{"PlanetObstacle", true, true, true},
                    TriggerCase{"PlanetObstacleMars", true, true, true},
                    TriggerCase{"rock", true, true, false}, TriggerCase{"BigRock", true, true, false},
                    TriggerCase{"Planet", true, true, false}, TriggerCase{"Rock", false, true, false},
                    TriggerCase{"Rock", true, false, false}),
    [](const auto& testInfo)
    {
        std::string name;
        for (const char c : std::string(testInfo.param.bodyName))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name + (testInfo.param.hasStub ? "" : "WithoutStub") +
               (testInfo.param.hasBody ? "" : "WithoutBody");
    });

TEST(LanderCollisionHandler, FallingThroughTwoBonusPickupsCollectsEachOnceAndRemovesIt)
{
    LanderPlay play(OneLevel(Level(335.0f))
                        .WithExtraObjects(
                            [](engine::Engine& engine) {
                                AddBonus(engine, {0.0f, 320.0f, 0.0f});
                            }));
    game::LanderController& lander = play.Lander();
    std::vector<Vec3> gathered;
    lander.OnBonusPointGathered.Subscribe([&](Vec3 at) { gathered.push_back(at); });
    std::vector<engine::Ref<engine::GameObject>> pickups;
    for (const auto& root : play.Engine().ActiveScene()->Roots())
        if (root->Name() == "BonusPickup")
            pickups.emplace_back(*root);
    ASSERT_EQ(pickups.size(), 2u) << "the scene's own pickup at 300 and the extra one at 320";
    const int points = play.Levels().TotalPoints;

    play.Steps(250);
    ASSERT_LT(play.Height(), 290.0f);
    EXPECT_EQ(play.Levels().TotalPoints, points + 200);
    ASSERT_EQ(gathered.size(), 2u);
    EXPECT_NEAR(gathered[0].y, 320.0f, 1e-4f);
    EXPECT_NEAR(gathered[1].y, 300.0f, 1e-4f);
    EXPECT_EQ(play.PlayCount("BonusPointsGained"), 2);
    for (const auto& pickup : pickups)
        EXPECT_FALSE(pickup) << "the whole pickup goes, not only its collider";
}

TEST(LanderCollisionHandler, ABonusEnteredAfterACrashIsRemovedButNotAwarded)
{
    LanderPlay play(OneLevel(Level(400.0f)));
    game::LanderController& lander = play.Lander();
    engine::SphereCollider& bonus = AddBonus(play.Engine(), {500.0f, 0.0f, 0.0f});
    engine::GameObject& pickup = *bonus.Owner().Parent()->Parent();
    int gathered = 0;
    lander.OnBonusPointGathered.Subscribe([&](Vec3) { ++gathered; });
    lander.ReportDeadlyCollision();
    const int points = play.Levels().TotalPoints;

    play.Engine().SendTriggerEnter(lander.Owner(),
                                   engine::TriggerEntry{engine::Ref<engine::Collider>(play.LanderCollider()),
                                                        engine::Ref<engine::Collider>(bonus)});
    EXPECT_EQ(play.Levels().TotalPoints, points);
    EXPECT_EQ(gathered, 0);
    EXPECT_TRUE(pickup.IsPendingRemoval());
}

} // namespace
