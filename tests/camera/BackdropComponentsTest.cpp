// The six components that keep the backdrop moving around the lander, each on a small scene of the level
// manager, a lander that stays where the test puts it, and the game camera.
#include "engine/input/Key.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenPass.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/BackgroundScroller.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/camera/LanderImageRotator.h"
#include "game/camera/LanderScaleScroller.h"
#include "game/camera/PlanetBackgroundController.h"
#include "game/camera/ScrolledBackgroundController.h"
#include "game/camera/SkyUnderLens.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
constexpr float kStep = 0.02f;

class BackdropComponentsTest : public testing::Test
{
protected:
    /// Builds the scene with the test's own objects and starts play on it.
    void Start(const std::function<void(engine::Engine&)>& extra)
    {
        m_Engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"});
        std::vector<game::LevelSettings> levels{support::MakeLevel("Moon", 500.0f)};
        m_Engine->RegisterScene(
            0, "Backdrop",
            [levels, extra](engine::Engine& engine)
            {
                engine.CreateObject("LevelManager").AddComponent<game::LevelManager>().Levels = levels;
                engine.CreateObject("Lander").AddComponent<game::LanderController>();
                engine::GameObject& camera = engine.CreateObject("GameCamera");
                camera.AddComponent<engine::Camera>();
                // Snapping only: the camera keeps the x the test gives it.
                camera.AddComponent<game::LanderFollowingCamera>();
                extra(engine);
            });
        m_Engine->LoadSceneAsync(0);
        Frame();
        game::LevelManager::Instance()->RestartCurrentLevel();
        m_Engine->LoadSceneAsync(0);
        Frame();
    }

    /// One frame with exactly one physics step: the level plays at normal speed.
    void Frame() { m_Engine->RunFrame(kStep); }
    engine::Engine& Engine() { return *m_Engine; }
    template <class T> engine::GameObject& OwnerOf() { return m_Engine->FindComponent<T>()->Owner(); }
    void PlaceLander(float x, float y)
    {
        game::LanderController::Instance()->Owner().GetTransform().SetPosition({x, y, 0.0f});
    }
    void PlaceCameraAt(float x)
    {
        engine::Transform& camera = m_Engine->FindComponent<engine::Camera>()->Owner().GetTransform();
        camera.SetPosition({x, camera.Position().y, camera.Position().z});
    }

private:
    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
};

// 40 wide, so its extent is 20: it leaps by 20 whenever the camera is 10 right of its centre.
void AddScrolledLayer(engine::Engine& engine, float extraSpeed)
{
    engine::GameObject& layer = engine.CreateObject("Layer");
    engine::MeshRenderer& renderer = layer.AddComponent<engine::MeshRenderer>();
    renderer.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(40.0f, 10.0f));
    layer.AddComponent<game::ScrolledBackgroundController>().ExtraSpeedFromLander = extraSpeed;
}

TEST_F(BackdropComponentsTest, AScrolledLayerLeapsHalfItsWidthOncePerStepAsTheCameraPassesIt)
{
    Start([](engine::Engine& engine) { AddScrolledLayer(engine, 0.0f); });
    const auto layerX = [&]
    { return OwnerOf<game::ScrolledBackgroundController>().GetTransform().Position().x; };
    PlaceCameraAt(9.9f);
    Frame();
    EXPECT_FLOAT_EQ(layerX(), 0.0f);
    PlaceCameraAt(10.0f);
    Frame();
    EXPECT_FLOAT_EQ(layerX(), 20.0f);
    PlaceCameraAt(30.0f);
    Frame();
    EXPECT_FLOAT_EQ(layerX(), 40.0f);
    PlaceCameraAt(100.0f);
    Frame();
    EXPECT_FLOAT_EQ(layerX(), 60.0f) << "one leap per step, however far behind";
    PlaceCameraAt(-100.0f);
    Frame();
    EXPECT_FLOAT_EQ(layerX(), 60.0f) << "never a leap to the left";
}

TEST_F(BackdropComponentsTest, AParallaxPieceFollowsItsParentsHeightWithinItsRange)
{
    Start(
        [](engine::Engine& engine)
        {
            engine::GameObject& parent = engine.CreateObject("Parent");
            engine::GameObject& piece = parent.CreateChild("Piece");
            piece.GetTransform().SetLocalPosition({3.0f, 0.0f, 7.0f});
            game::BackgroundScroller& scroller = piece.AddComponent<game::BackgroundScroller>();
            scroller.InputParentWorldMin = 100.0f;
            scroller.InputParentWorldMax = 200.0f;
            scroller.OutputLocalMin = -5.0f;
            scroller.OutputLocalMax = 5.0f;
        });
    const auto pieceAt = [&](float parentHeight)
    {
        OwnerOf<game::BackgroundScroller>().Parent()->GetTransform().SetPosition({0.0f, parentHeight, 0.0f});
        Frame();
        return OwnerOf<game::BackgroundScroller>().GetTransform().LocalPosition();
    };
    EXPECT_FLOAT_EQ(pieceAt(50.0f).y, -5.0f) << "below the range";
    EXPECT_FLOAT_EQ(pieceAt(150.0f).y, 0.0f);
    EXPECT_FLOAT_EQ(pieceAt(900.0f).y, 5.0f) << "above the range";
    EXPECT_FLOAT_EQ(pieceAt(150.0f).x, 3.0f);
    EXPECT_FLOAT_EQ(pieceAt(150.0f).z, 7.0f);
}

// The camera's lens takes the sky from two gradient quads stacked 50 units ahead of the camera: red to
// green above, green to blue below.
TEST_F(BackdropComponentsTest, TheSkyHandsItsGradientToTheLensFromTheBottomUp)
{
    Start(
        [](engine::Engine& engine)
        {
            engine::GameObject& camera = engine.FindComponent<engine::Camera>()->Owner();
            auto& lens = camera.AddComponent<engine::FullScreenPass>();
            lens.PassMaterial = std::make_shared<engine::Material>("Fisheye");
            engine::GameObject& column = camera.CreateChild("Sky");
            column.GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
            auto& sky = column.AddComponent<game::SkyUnderLens>();
            sky.View = camera.GetComponent<engine::Camera>();
            sky.Lens = &lens;
            const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
            const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
            const engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
            const std::array<std::array<engine::GradientStop, 2>, 2> quads{
                {{{{0.0f, red}, {1.0f, green}}}, {{{0.0f, green}, {1.0f, blue}}}}};
            for (std::size_t i = 0; i < quads.size(); ++i)
            {
                engine::GameObject& piece = column.CreateChild("Quad");
                piece.GetTransform().SetLocalPosition({0.0f, i == 0 ? 10.0f : -10.0f, 0.0f});
                auto& renderer = piece.AddComponent<engine::MeshRenderer>();
                renderer.SharedMesh =
                    std::make_shared<engine::Mesh>(engine::BuildGradientQuadMesh(100.0f, 20.0f, quads[i]));
                sky.Quads[i] = &renderer;
            }
        });
    Frame();
    const auto& lens = *Engine().FindComponent<engine::FullScreenPass>();
    EXPECT_TRUE(lens.DrawsBackground);
    const engine::Material& material = *lens.PassMaterial;
    const engine::Camera& view = *Engine().FindComponent<engine::Camera>();
    const engine::Vec3 column = OwnerOf<game::SkyUnderLens>().GetTransform().Position();
    const auto seenAt = [&](float above) {
        return view.WorldToViewportPoint(column + engine::Vec3{0, above, 0}).y;
    };
    const engine::Color lower = material.GetColor("_SkyHeights0");
    const engine::Color upper = material.GetColor("_SkyHeights1");
    EXPECT_NEAR(lower.r, seenAt(-20.0f), 1e-4f) << "the lower quad's bottom first";
    EXPECT_NEAR(lower.g, seenAt(0.0f), 1e-4f);
    EXPECT_NEAR(lower.b, seenAt(0.0f), 1e-4f) << "the quads meet";
    EXPECT_NEAR(lower.a, seenAt(20.0f), 1e-4f);
    EXPECT_NEAR(upper.a, seenAt(20.0f), 1e-4f) << "the unused stops repeat the highest";
    EXPECT_FLOAT_EQ(material.GetColor("_SkyColor0").b, 1.0f) << "blue at the bottom";
    EXPECT_FLOAT_EQ(material.GetColor("_SkyColor7").r, 1.0f) << "red on top";

    Engine().FindComponent<game::SkyUnderLens>()->Quads = {};
    Frame();
    EXPECT_FALSE(lens.DrawsBackground) << "with no sky the scene's picture covers itself";
}

TEST_F(BackdropComponentsTest, PlanetPanelsJumpAheadTogetherWhenTheLanderReachesTheTrigger)
{
    Start(
        [](engine::Engine& engine)
        {
            engine::GameObject& row = engine.CreateObject("Row");
            game::PlanetBackgroundController& controller =
                row.AddComponent<game::PlanetBackgroundController>();
            for (int i = 0; i < 3; ++i)
            {
                engine::GameObject& panel = row.CreateChild("Panel");
                panel.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 50.0f});
                if (i == 1)
                {
                    engine::GameObject& trigger = panel.CreateChild("Trigger");
                    trigger.GetTransform().SetPosition({15.0f, 0.0f, 50.0f});
                    controller.PlanetBackgroundTriggerObject = trigger;
                }
            }
        });
    const auto panelX = [&](std::size_t i)
    { return OwnerOf<game::PlanetBackgroundController>().Children()[i]->GetTransform().Position().x; };
    PlaceLander(14.9f, 300.0f);
    Frame();
    EXPECT_FLOAT_EQ(panelX(0), 0.0f);
    PlaceLander(15.0f, 300.0f);
    Frame();
    EXPECT_FLOAT_EQ(panelX(0), 20.0f);
    EXPECT_FLOAT_EQ(panelX(1), 30.0f);
    EXPECT_FLOAT_EQ(panelX(2), 40.0f);
    EXPECT_FLOAT_EQ(Engine()
                        .FindComponent<game::PlanetBackgroundController>()
                        ->PlanetBackgroundTriggerObject->GetTransform()
                        .Position()
                        .x,
                    35.0f);
    Frame();
    EXPECT_FLOAT_EQ(panelX(0), 20.0f) << "the trigger moved with the row, past the lander";
}

TEST_F(BackdropComponentsTest, TheAltitudeMarkerSpansTheLevelsFullStartHeight)
{
    Start(
        [](engine::Engine& engine)
        {
            engine::GameObject& marker = engine.CreateObject("Marker");
            marker.AddComponent<engine::RectTransform>().AnchoredPosition = {7.0f, 0.0f};
            game::LanderScaleScroller& scroller = marker.AddComponent<game::LanderScaleScroller>();
            scroller.OutputLocalMin = 100.0f;
            scroller.OutputLocalMax = 600.0f;
        });
    const auto markerAt = [&](float height)
    {
        PlaceLander(0.0f, height);
        Frame();
        return OwnerOf<game::LanderScaleScroller>().GetComponent<engine::RectTransform>()->AnchoredPosition;
    };
    EXPECT_FLOAT_EQ(
        OwnerOf<game::LanderScaleScroller>().GetComponent<game::LanderScaleScroller>()->InputWorldMax(),
        500.0f);
    EXPECT_FLOAT_EQ(markerAt(400.0f).y, 500.0f) << "a continued attempt at 80 % starts at 80 % of the scale";
    EXPECT_FLOAT_EQ(markerAt(-3.0f).y, 100.0f);
    EXPECT_FLOAT_EQ(markerAt(900.0f).y, 600.0f);
    EXPECT_FLOAT_EQ(markerAt(250.0f).x, 7.0f);
}

float AngleAbout(const engine::GameObject& object)
{
    // The rotation is about z only, so its angle is read from the quaternion's z and w.
    const engine::Quat rotation = object.GetTransform().Rotation();
    return 2.0f * std::atan2(rotation.z, rotation.w) * 180.0f / 3.14159265f;
}

float Wobble(float progress)
{
    return 6.0f * std::sin(2.0f * progress) + 6.0f * std::sin(3.0f * progress + 15.0f);
}

TEST_F(BackdropComponentsTest, TheLanderPictureWobblesFasterWithSpaceHeldAndFreezesOnLanding)
{
    Start([](engine::Engine&) {});
    // Made in play, so that its wobble clock starts with the next frame.
    engine::GameObject& picture = game::LanderController::Instance()->Owner().CreateChild("Picture");
    picture.AddComponent<game::LanderImageRotator>().LandingHeight = -100.0f;

    Frame();
    EXPECT_NEAR(AngleAbout(picture), Wobble(kStep), 0.01f);
    Engine().Input().SetKeyHeld(engine::Key::Space, true);
    Frame();
    EXPECT_NEAR(AngleAbout(picture), Wobble(4.0f * kStep), 0.01f)
        << "three times as fast with the thrust key";

    game::LanderController::Instance()->IsLanded = true;
    Frame();
    EXPECT_NEAR(AngleAbout(picture), Wobble(4.0f * kStep), 0.01f) << "the picture keeps its last rotation";
}

TEST(LanderImageRotator, TheWobbleFadesEvenlyOverTheZoneAboveTheLandingHeight)
{
    game::LanderImageRotator rotator;
    rotator.LandingHeight = -9.0f;
    rotator.RotationReducerHeight = 2.0f;
    EXPECT_FLOAT_EQ(rotator.ReductionAt(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(rotator.ReductionAt(-7.0f), 1.0f) << "no jump at the top of the zone";
    EXPECT_FLOAT_EQ(rotator.ReductionAt(-8.0f), 0.5f);
    EXPECT_FLOAT_EQ(rotator.ReductionAt(-9.0f), 0.0f);
    EXPECT_FLOAT_EQ(rotator.ReductionAt(-20.0f), 0.0f) << "never turned the other way below it";
}

} // namespace
