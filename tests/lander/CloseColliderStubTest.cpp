/*
 * Takes the obstacle stub through its two states. A coarse trigger sphere is live first; the first
 * call to CheckCollisionOutcome swaps it for the exact mesh, and later calls count as hits until
 * TryAddingSphereColliderBasedOnRealMesh resets the stub. Some tests call the stub directly, while
 * the near-miss tests let a lander fall past a rock through FallPast and compare what was gathered
 * in a NearMissRun.
 */
#include "game/lander/CloseColliderStub.h"

#include "LanderPlay.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/lander/LanderController.h"
#include "game/scenes/SceneShapes.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using engine::Vec3;
using lander_test::AddObstacle;
using lander_test::LanderPlay;
using lander_test::Obstacle;
using support::GameWorld;

TEST(CloseColliderStub, TheFirstEntryArmsTheExactMeshAndEveryLaterOneIsAHit)
{
    support::TestEngine test;
    Obstacle rock = AddObstacle(test.Engine(), "Rock", {0.0f, 0.0f, 0.0f});

    // Both flags start at the opposite of the expected result, so the checks fail if the stub
    // leaves either of them unwritten.
    bool wasDestroyed = true;
    bool wasSoClose = true;
    rock.stub.CheckCollisionOutcome(wasDestroyed, wasSoClose);
    EXPECT_FALSE(wasDestroyed);
    EXPECT_FALSE(wasSoClose);
    EXPECT_TRUE(rock.stub.WasPromotedToPolygonCollider());
    EXPECT_FALSE(rock.sphere.Enabled());
    EXPECT_TRUE(rock.mesh.Enabled());

    for (int hit = 0; hit < 2; ++hit)
    {
        wasDestroyed = false;
        wasSoClose = true;
        rock.stub.CheckCollisionOutcome(wasDestroyed, wasSoClose);
        EXPECT_TRUE(wasDestroyed);
        EXPECT_FALSE(wasSoClose) << "entries never report a near miss";
        EXPECT_FALSE(rock.sphere.Enabled());
        EXPECT_TRUE(rock.mesh.Enabled());
    }
}

TEST(CloseColliderStub, FindsTheExactMeshOnAChild)
{
    support::TestEngine test;
    engine::GameObject& rock = test.Engine().CreateObject("Rock");
    engine::SphereCollider& sphere = rock.AddComponent<engine::SphereCollider>();
    engine::MeshCollider& mesh = rock.CreateChild("Shape").AddComponent<engine::MeshCollider>();
    // The stub has to switch the mesh on by itself, so the mesh begins disabled; it sits on a
    // child, which a lookup on the rock alone would miss.
    mesh.SetEnabled(false);
    game::CloseColliderStub& stub = rock.AddComponent<game::CloseColliderStub>();

    bool wasDestroyed = true;
    bool wasSoClose = true;
    stub.CheckCollisionOutcome(wasDestroyed, wasSoClose);
    EXPECT_FALSE(sphere.Enabled());
    EXPECT_TRUE(mesh.Enabled());
}

TEST(CloseColliderStub, PreparingSizesTheCoarseSphereToEncloseTheMeshAndDisarms)
{
    support::TestEngine test;
    engine::GameObject& rock = test.Engine().CreateObject("Rock");
    engine::GameObject& shape = rock.CreateChild("Shape");
    shape.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    engine::MeshCollider& mesh = shape.AddComponent<engine::MeshCollider>();
    mesh.SetSharedMesh(game::RectangleMesh(6.0f, 8.0f));
    mesh.SetEnabled(false);
    game::CloseColliderStub& stub = rock.AddComponent<game::CloseColliderStub>();
    ASSERT_EQ(rock.GetComponent<engine::SphereCollider>(), nullptr);

    // The 6 by 8 rectangle has a diagonal of 10, so the radius is 5 plus a margin of 0.03. The
    // child's offset of 1 does not enlarge it, since only the size of the box counts.
    stub.TryAddingSphereColliderBasedOnRealMesh();
    engine::SphereCollider* sphere = rock.GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr) << "a missing sphere is added";
    EXPECT_NEAR(sphere->Radius(), 5.03f, 1e-4f) << "half-diagonal of the mesh's box plus a margin";
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_FALSE(mesh.Enabled()) << "the exact mesh stays off until armed";

    // Arm it, then prepare again with a bigger mesh: the existing sphere is resized, its centre kept.
    bool wasDestroyed = false;
    bool wasSoClose = false;
    stub.CheckCollisionOutcome(wasDestroyed, wasSoClose);
    sphere->SetCenter({0.5f, 0.25f, 0.0f});
    // Doubling the child's scale makes the box 12 by 16, whose half-diagonal is 10; the margin is
    // not scaled with it, which gives 10.03.
    shape.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    stub.TryAddingSphereColliderBasedOnRealMesh();
    EXPECT_EQ(rock.GetComponents<engine::SphereCollider>().size(), 1u);
    EXPECT_NEAR(sphere->Radius(), 10.03f, 1e-4f) << "the box is measured in world space";
    EXPECT_EQ(sphere->Center().x, 0.5f);
    EXPECT_EQ(sphere->Center().y, 0.25f);
    EXPECT_FALSE(stub.WasPromotedToPolygonCollider());
    EXPECT_FALSE(mesh.Enabled());

    // The next entry arms the obstacle again instead of counting as a hit.
    wasDestroyed = true;
    stub.CheckCollisionOutcome(wasDestroyed, wasSoClose);
    EXPECT_FALSE(wasDestroyed);
}

TEST(CloseColliderStub, PreparingAnObjectWithoutAMeshDoesNothing)
{
    support::TestEngine test;
    engine::GameObject& rock = test.Engine().CreateObject("Rock");
    game::CloseColliderStub& stub = rock.AddComponent<game::CloseColliderStub>();
    stub.TryAddingSphereColliderBasedOnRealMesh();
    EXPECT_EQ(rock.GetComponent<engine::SphereCollider>(), nullptr);
}

// The lander falls straight down at x = 0 and is 1.6 wide. A rock beside its path whose generous coarse
// sphere reaches into the path but whose mesh does not is armed and passed untouched.
struct NearMissRun
{
    // Positions passed to OnSoCloseAction, in order; heightsWhenReported holds the lander's height
    // at the same index.
    std::vector<Vec3> soCloseActions;
    std::vector<float> heightsWhenReported;
    // Stays true once the stub was seen armed after some step, even if the rock is gone by the
    // end.
    bool promoted = false;
    bool crashed = false;
};

// Drops a lander from 400 past a rock at 380 for 200 steps, which is 4 s. With the default
// free-fall time of 3 s a direct hit still counts as a crash, while a short one such as 0.1 s
// makes the same hit destroy the rock.
NearMissRun FallPast(float rockX, float freefallMinimumTime = 3.0f)
{
    game::LevelSettings level = support::MakeLevel("Near", 400.0f);
    level.FreeFallMinimumTime = freefallMinimumTime;
    LanderPlay play(GameWorld::Options().WithLevels({level}));
    Obstacle rock = AddObstacle(play.Engine(), "Rock", {rockX, 380.0f, 0.0f}, 1.5f, 2.0f);
    // A hit in free fall removes the rock during the run, so the stub is watched through a Ref
    // that turns empty; the plain reference in Obstacle would dangle.
    const engine::Ref<game::CloseColliderStub> stub(rock.stub);
    NearMissRun run;
    play.Lander().OnSoCloseAction.Subscribe(
        [&](Vec3 at)
        {
            run.soCloseActions.push_back(at);
            run.heightsWhenReported.push_back(play.Height());
        });
    for (int step = 0; step < 200; ++step)
    {
        play.Steps(1);
        run.promoted = run.promoted || (stub && stub->WasPromotedToPolygonCollider());
    }
    run.crashed = play.Lander().IsDestroyed;
    return run;
}

TEST(CloseColliderStub, AnArmedObstacleTheLanderGetsBelowUntouchedReportsOneNearMiss)
{
    // The lander's side is at 0.8, so 2.55 - 0.8 = 1.75 separates it from the rock's centre,
    // between the 1.5 and 2.0 passed to AddObstacle.
    const NearMissRun run = FallPast(2.55f);
    ASSERT_TRUE(run.promoted) << "the coarse sphere was entered";
    EXPECT_FALSE(run.crashed);
    ASSERT_EQ(run.soCloseActions.size(), 1u);
    EXPECT_NEAR(run.soCloseActions[0].x, 2.55f, 1e-4f);
    EXPECT_NEAR(run.soCloseActions[0].y, 380.0f, 1e-4f);
    EXPECT_LT(run.heightsWhenReported[0], 380.0f - 1.0f) << "reported once the lander is below the rock";
    EXPECT_GT(run.heightsWhenReported[0], 380.0f - 2.0f) << "and not long after";
}

TEST(CloseColliderStub, ObstaclesThatAreNeverArmedOrThatAreHitReportNoNearMiss)
{
    // Here the gap is 6.0 - 0.8 = 5.2, well outside the coarse sphere, so the stub is never armed.
    const NearMissRun farAway = FallPast(6.0f);
    EXPECT_FALSE(farAway.promoted);
    EXPECT_TRUE(farAway.soCloseActions.empty());

    const NearMissRun crash = FallPast(0.5f);
    EXPECT_TRUE(crash.crashed);
    EXPECT_TRUE(crash.soCloseActions.empty());

    const NearMissRun destroyed = FallPast(0.5f, 0.1f);
    EXPECT_FALSE(destroyed.crashed);
    EXPECT_TRUE(destroyed.soCloseActions.empty()) << "a destroyed rock is no near miss";
}

} // namespace
