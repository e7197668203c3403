#include "game/camera/CameraSettingsPerAspect.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "game/camera/FisheyeEffect.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/camera/TransmissionErrorEffect.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using game::CameraSettingsPerAspect;

struct ScreenSize
{
    int width;
    int height;
};

/// The camera's object as the game builds it, with the table of two rows that the examples use (bounds
/// 1.5 and 1.8), in a scene of the level manager and a lander that stays where it is put. Both levels are
/// unlocked, so play starts on level 1, a transmission-error level; level 0 is not one.
class CameraSettingsPerAspectTest : public testing::Test
{
protected:
    void Start(ScreenSize screen)
    {
        support::StorePrefs(m_Folder.Path(), {{"MaxUnlockedLevel", 2}});
        m_Engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"});
        m_Engine->Input().SetScreenSize(screen.width, screen.height);
        std::vector<game::LevelSettings> levels{support::MakeLevel("Venus", 300.0f),
                                                support::MakeLevel("Moon", 300.0f)};
        levels[1].IsTransmissionError = true;
        m_Engine->RegisterScene(
            0, "Camera",
            [levels](engine::Engine& engine)
            {
                engine.CreateObject("LevelManager").AddComponent<game::LevelManager>().Levels = levels;
                engine.CreateObject("Lander").AddComponent<game::LanderController>();
                BuildCamera(engine);
            });
        Load();
        Levels().RestartCurrentLevel();
        Load();
    }

    static void BuildCamera(engine::Engine& engine)
    {
        engine::GameObject& camera = engine.CreateObject("GameCamera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<game::LanderFollowingCamera>().UseSmoothFollowing = true;
        auto lens = std::make_shared<engine::Material>("Fisheye");
        camera.AddComponent<game::FisheyeEffect>().PassMaterial = lens;
        camera.AddComponent<game::TransmissionErrorEffect>().Mat = lens;
        CameraSettingsPerAspect& settings = camera.AddComponent<CameraSettingsPerAspect>();
        settings.MaxScreenAspects = {1.5f, 1.8f};
        settings.MinimumCameraHeights = {4.0f, 2.0f};
        settings.CameraFovs = {60.0f, 40.0f};
        settings.ZoomedMinimumCameraHeights = {8.0f, 3.0f};
        settings.ZoomedCameraFovs = {20.0f, 30.0f};
        settings.ZoomedCameraDistortions = {0.6f, 0.2f};
        settings.MaterialToDistort = lens;
    }

    void Frame(double seconds = 0.02) { m_Engine->RunFrame(seconds); }
    void Load()
    {
        m_Engine->LoadSceneAsync(0);
        Frame();
    }

    game::LevelManager& Levels() { return *game::LevelManager::Instance(); }
    engine::Camera& View() { return *m_Engine->FindComponent<engine::Camera>(); }
    float MinimumHeight()
    {
        return m_Engine->FindComponent<game::LanderFollowingCamera>()->MinimumCameraHeight;
    }
    const engine::Material& Lens() { return *m_Engine->FindComponent<game::FisheyeEffect>()->PassMaterial; }
    float Distortion() { return Lens().GetFloat(CameraSettingsPerAspect::DistortionName); }
    float Zoom() { return m_Engine->FindComponent<CameraSettingsPerAspect>()->CurrentZoomFactor(); }
    game::TransmissionErrorEffect& Interference()
    {
        return *m_Engine->FindComponent<game::TransmissionErrorEffect>();
    }
    engine::Engine& Engine() { return *m_Engine; }
    bool FisheyeChangesPicture() { return m_Engine->FindComponent<game::FisheyeEffect>()->ChangesPicture(); }

private:
    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
};

struct AspectCase
{
    ScreenSize screen;
    float fov;
    float minimumHeight;
};

class AspectRowTest : public CameraSettingsPerAspectTest, public testing::WithParamInterface<AspectCase>
{
};

TEST_P(AspectRowTest, PicksTheFirstRowWhoseBoundIsAboveTheAspect)
{
    Start(GetParam().screen);
    EXPECT_FLOAT_EQ(View().FieldOfView, GetParam().fov);
    EXPECT_FLOAT_EQ(MinimumHeight(), GetParam().minimumHeight);
    EXPECT_FLOAT_EQ(Distortion(), 0.0f) << "no lens without zoom";
}

// A portrait phone (0.5625) takes row 0; a desktop window (1.78) row 1; an aspect equal to a bound skips
// that row; 2560 x 1080 (2.37) matches none and leaves the camera's own values.
INSTANTIATE_TEST_SUITE_P(CameraSettingsPerAspect, AspectRowTest,
                         testing::Values(AspectCase{{1080, 1920}, 60.0f, 4.0f},
                                         AspectCase{{1920, 1080}, 40.0f, 2.0f},
                                         AspectCase{{1500, 1000}, 40.0f, 2.0f},
                                         AspectCase{{2560, 1080}, 60.0f, 1.0f}));

TEST_F(CameraSettingsPerAspectTest, ARotatedScreenIsPickedUpInTheNextFrame)
{
    Start({1080, 1920});
    Engine().Input().SetScreenSize(1920, 1080);
    Frame();
    EXPECT_FLOAT_EQ(View().FieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(MinimumHeight(), 2.0f);
}

TEST_F(CameraSettingsPerAspectTest, HalfwayThroughTheZoomTheLensIsHalfTheFovAQuarterOfTheWay)
{
    Start({1080, 1920});
    Levels().ApproachingPlanet = true;
    Frame(0.25);
    ASSERT_FLOAT_EQ(Zoom(), 0.5f);
    EXPECT_FLOAT_EQ(MinimumHeight(), 6.0f) << "halfway from 4 to 8";
    EXPECT_FLOAT_EQ(View().FieldOfView, 50.0f) << "a quarter of the way from 60 to 20";
    EXPECT_FLOAT_EQ(Distortion(), 0.3f) << "half of 0.6";

    Frame(0.5);
    EXPECT_FLOAT_EQ(Zoom(), 1.0f) << "capped";
    EXPECT_FLOAT_EQ(View().FieldOfView, 20.0f);
}

TEST_F(CameraSettingsPerAspectTest, TheZoomRunsOnRealTimeAndHoldsInScreenshotMode)
{
    Start({1080, 1920});
    Levels().ApproachingPlanet = true;
    Levels().SetIsSlowingDownAfterCrash(true);
    Engine().GetTime().SetTimeScale(0.05f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Zoom(), 0.2f) << "the slow motion does not slow the zoom";

    Levels().SetScreenshotMode(true);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Zoom(), 0.2f);
    Levels().SetScreenshotMode(false);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Zoom(), 0.4f);
}

TEST_F(CameraSettingsPerAspectTest, TheZoomDropsAtOnceWhenTheApproachIsCleared)
{
    Start({1080, 1920});
    Levels().ApproachingPlanet = true;
    Frame(0.3);
    Levels().ApproachingPlanet = false;
    Frame();
    EXPECT_FLOAT_EQ(Zoom(), 0.0f);
    EXPECT_FLOAT_EQ(Distortion(), 0.0f);
    EXPECT_FLOAT_EQ(View().FieldOfView, 60.0f);
}

TEST_F(CameraSettingsPerAspectTest, TheTransmissionErrorShowsOnlyOnItsLevels)
{
    Start({1080, 1920});
    EXPECT_TRUE(Interference().Enabled()) << "from the first frame of the transmission-error level";
    EXPECT_TRUE(Lens().IsKeywordEnabled(game::TransmissionErrorEffect::KeywordName));
    EXPECT_TRUE(FisheyeChangesPicture());

    Levels().SwitchToPrevLevel();
    Load();
    Frame();
    ASSERT_EQ(Levels().CurrentLevelIndex(), 0);
    EXPECT_FALSE(Interference().Enabled()) << "the other level has a clear picture";
    EXPECT_FALSE(Lens().IsKeywordEnabled(game::TransmissionErrorEffect::KeywordName));
    EXPECT_FLOAT_EQ(Lens().GetFloat(game::TransmissionErrorEffect::InterferenceName), 0.0f);
    EXPECT_FALSE(FisheyeChangesPicture()) << "without lens or interference the pass only copies";
}

} // namespace
