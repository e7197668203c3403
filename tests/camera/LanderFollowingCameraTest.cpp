#include "game/camera/LanderFollowingCamera.h"

#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using game::LanderFollowingCamera;

constexpr float kStep = 0.02f;

void ExpectAt(engine::Vec3 actual, engine::Vec3 expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

struct CameraSetup
{
    bool smoothFollowing = true;
    float offset = 0.0f;
    bool manualLanding = false;
};

/// A scene of the level manager, a lander that stays wherever the test puts it (it has no rigid body) and
/// the camera, in play, before the first physics step.
class LanderFollowingCameraTest : public testing::Test
{
protected:
    void Start(CameraSetup setup)
    {
        // A fresh engine for every setup: the level manager would otherwise outlive it with the old levels.
        m_Engine.reset();
        m_Engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"});
        std::vector<game::LevelSettings> levels{support::MakeLevel("Moon", 300.0f)};
        levels[0].ManualLandingPhase = setup.manualLanding;
        m_Engine->RegisterScene(
            0, "Camera",
            [levels, setup](engine::Engine& engine)
            {
                engine.CreateObject("LevelManager").AddComponent<game::LevelManager>().Levels = levels;
                engine.CreateObject("Lander").AddComponent<game::LanderController>();
                engine::GameObject& camera = engine.CreateObject("GameCamera");
                camera.GetTransform().SetPosition({5.0f, -40.0f, -30.0f});
                LanderFollowingCamera& follow = camera.AddComponent<LanderFollowingCamera>();
                follow.UseSmoothFollowing = setup.smoothFollowing;
                follow.Offset = setup.offset;
            });
        Load();
        Levels().RestartCurrentLevel();
        Load();
    }

    /// One frame with exactly one physics step.
    void Step() { m_Engine->RunFrame(kStep); }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            Step();
    }

    void PlaceLander(float x, float y) { Lander().GetTransform().SetPosition({x, y, 0.0f}); }
    engine::GameObject& Lander() { return game::LanderController::Instance()->Owner(); }
    engine::Vec3 CameraPosition() { return Camera().Owner().GetTransform().Position(); }
    LanderFollowingCamera& Camera() { return *m_Engine->FindComponent<LanderFollowingCamera>(); }
    void RemoveLander() { m_Engine->Remove(Lander()); }
    game::LevelManager& Levels() { return *game::LevelManager::Instance(); }

private:
    void Load()
    {
        m_Engine->LoadSceneAsync(0);
        Step();
    }

    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
};

TEST_F(LanderFollowingCameraTest, TheFirstStepSnapsToTheLanderHeightAndKeepsTheCameraSideways)
{
    for (const bool smooth : {true, false})
    {
        SCOPED_TRACE(smooth ? "smooth following" : "snapping only");
        Start({.smoothFollowing = smooth, .offset = 2.0f});
        PlaceLander(7.0f, 300.0f);
        Step();
        ExpectAt(CameraPosition(), {5.0f, 302.0f, -30.0f});

        PlaceLander(9.0f, 250.0f);
        Step();
        const engine::Vec3 second = CameraPosition();
        EXPECT_EQ(second.z, -30.0f);
        if (smooth)
        {
            EXPECT_EQ(second.x, 9.0f) << "sideways locked to the lander";
            EXPECT_LT(second.y, 302.0f) << "eases down toward the lander";
            EXPECT_GT(second.y, 252.0f);
        }
        else
        {
            ExpectAt(second, {5.0f, 252.0f, -30.0f}); // only snaps to the height
        }
    }
}

TEST_F(LanderFollowingCameraTest, WithoutSmoothFollowingThereIsNoApproachNorMinimumHeight)
{
    Start({.smoothFollowing = false});
    PlaceLander(0.0f, -5.0f);
    Steps(60);
    EXPECT_FALSE(Levels().ApproachingPlanet);
    EXPECT_EQ(Camera().ApproachProgress(), 0.0f);
    EXPECT_EQ(CameraPosition().y, -5.0f);
}

TEST_F(LanderFollowingCameraTest, StopsDescendingAtTheMinimumHeightWhileFollowingSideways)
{
    Start({});
    Step();
    PlaceLander(4.0f, -5.0f);
    float lowest = CameraPosition().y;
    for (int step = 0; step < 200; ++step)
    {
        Step();
        lowest = std::min(lowest, CameraPosition().y);
        ASSERT_EQ(CameraPosition().x, 4.0f);
    }
    EXPECT_GE(lowest, Camera().MinimumCameraHeight);
    EXPECT_NEAR(CameraPosition().y, Camera().MinimumCameraHeight, 0.01f);

    PlaceLander(-6.0f, -5.0f);
    Step();
    EXPECT_EQ(CameraPosition().x, -6.0f);
}

TEST_F(LanderFollowingCameraTest, TheApproachShiftsTheViewOnlyOnManualLandingLevels)
{
    for (const bool manual : {false, true})
    {
        Start({.manualLanding = manual});
        Step();
        PlaceLander(4.0f, 10.0f);
        Steps(25);
        EXPECT_TRUE(Levels().ApproachingPlanet);
        EXPECT_NEAR(Camera().ApproachProgress(), 0.5f, 1e-4f);
        EXPECT_NEAR(CameraPosition().x, manual ? 4.0f + 1.5f : 4.0f, 1e-4f) << "manual landing " << manual;
        Steps(25);
        EXPECT_NEAR(CameraPosition().x, manual ? 4.0f + 3.0f : 4.0f, 1e-4f) << "manual landing " << manual;
    }
}

TEST_F(LanderFollowingCameraTest, ApproachProgressOnlyGrowsAndStopsAtOne)
{
    Start({.manualLanding = true});
    Step();
    PlaceLander(2.0f, 10.0f);
    float previous = 0.0f;
    for (int step = 0; step < 100; ++step)
    {
        Step();
        ASSERT_GE(Camera().ApproachProgress(), previous);
        ASSERT_LE(Camera().ApproachProgress(), 1.0f);
        previous = Camera().ApproachProgress();
    }
    EXPECT_EQ(previous, 1.0f);

    // Back above the approach height: the view returns over the lander, the rest stays.
    PlaceLander(2.0f, 200.0f);
    Steps(10);
    EXPECT_EQ(Camera().ApproachProgress(), 1.0f);
    EXPECT_TRUE(Levels().ApproachingPlanet);
    EXPECT_EQ(CameraPosition().x, 2.0f);
}

TEST_F(LanderFollowingCameraTest, WithoutALanderTheCameraStaysWhereItIs)
{
    Start({});
    PlaceLander(3.0f, 120.0f);
    Steps(5);
    RemoveLander();
    Step(); // the removal takes effect at the end of the frame
    ASSERT_EQ(game::LanderController::Instance(), nullptr);
    const engine::Vec3 before = CameraPosition();
    Steps(10);
    ExpectAt(CameraPosition(), before);
}

} // namespace
