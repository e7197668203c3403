#include "game/loading/LoadingCanvasFadeout.h"

#include "engine/ui/UiImage.h"
#include "game/loading/LoadingSceneController.h"
#include "game/loading/SceneIndex.h"
#include "game/scenes/LoaderScene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using game::LoadingCanvasFadeout;
using game::LoadingSceneController;
using game::LoadingSceneStage;

// At the loader scene's speed of 4 a frame of 1/64 s moves the fade on by exactly 1/16.
constexpr double kFrame = 1.0 / 64.0;
constexpr float kStep = 1.0f / 16.0f;

/// The shipped loader scene ahead of two empty scenes.
class LoadingCanvasFadeoutTest : public testing::Test
{
protected:
    LoadingCanvasFadeoutTest()
    {
        engine::Engine& engine = m_Test.Engine();
        game::RegisterLoaderScene(engine, std::make_shared<game::LoaderSettings>());
        engine.RegisterScene(game::LateLoaderSceneIndex, "LateLoader", [](engine::Engine&) {});
        engine.RegisterScene(game::MainSceneIndex, "Main",
                             [](engine::Engine& target) { target.CreateObject("Main"); });
        engine.LoadSceneAsync(game::LoaderSceneIndex);
        Step();
        m_Loader = engine.Find("LoadingSceneController");
        m_Fadeout = m_Loader->GetComponent<LoadingCanvasFadeout>();
        m_Logo = m_Loader->FindChild("LoadingLogo")->GetComponent<engine::UiImage>();
        m_Background = m_Loader->FindChild("LoadingBackground")->GetComponent<engine::UiImage>();
    }

    void Step() { m_Test.RunFrames(1, kFrame); }
    float LogoAlpha() const { return m_Logo->GetColor().a; }
    float BackgroundAlpha() const { return m_Background->GetColor().a; }

    support::TestEngine m_Test;
    engine::Ref<engine::GameObject> m_Loader;
    engine::Ref<LoadingCanvasFadeout> m_Fadeout;
    engine::Ref<engine::UiImage> m_Logo;
    engine::Ref<engine::UiImage> m_Background;
};

TEST_F(LoadingCanvasFadeoutTest, TheCanvasStaysWholeUntilTheMainSceneIsIn)
{
    EXPECT_FALSE(m_Fadeout->Enabled()) << "the fade starts disabled";
    while (m_Test.Engine().ActiveSceneIndex() != game::MainSceneIndex)
    {
        EXPECT_EQ(LogoAlpha(), 1.0f);
        EXPECT_EQ(BackgroundAlpha(), 1.0f);
        Step();
    }
    EXPECT_TRUE(m_Fadeout->Enabled());
    EXPECT_EQ(m_Fadeout->Progress(), kStep) << "the fade runs from the frame the main scene came in";
}

// Logo whole at 0.5 and gone at 1.5; background whole until about 1.667 and gone from about 2.333, when
// the sequence completes and the controller's object goes with the canvas.
TEST_F(LoadingCanvasFadeoutTest, TheLogoFadesFirstThenTheBackgroundAndTheSequenceCompletes)
{
    const engine::Color logoColour = m_Logo->GetColor();
    while (m_Test.Engine().ActiveSceneIndex() != game::MainSceneIndex)
        Step();

    int frames = 1;
    float lastLogoAlpha = 1.0f;
    // The frame that ends the sequence also removes the canvas, so the loop sees every frame before it.
    while (m_Fadeout)
    {
        const float progress = m_Fadeout->Progress();
        SCOPED_TRACE(progress);
        EXPECT_EQ(progress, kStep * static_cast<float>(frames));
        if (progress <= 0.5f)
        {
            EXPECT_EQ(LogoAlpha(), 1.0f);
        }
        if (progress >= 1.5f)
        {
            EXPECT_EQ(LogoAlpha(), 0.0f);
        }
        EXPECT_LE(LogoAlpha(), lastLogoAlpha);
        lastLogoAlpha = LogoAlpha();
        if (progress <= 1.665f)
        {
            EXPECT_EQ(BackgroundAlpha(), 1.0f);
        }
        if (BackgroundAlpha() < 1.0f)
        {
            EXPECT_EQ(LogoAlpha(), 0.0f) << "the logo is gone before the background fades";
        }
        EXPECT_GE(BackgroundAlpha(), 0.001f);
        EXPECT_EQ(m_Logo->GetColor().r, logoColour.r) << "only the alpha changes";
        EXPECT_EQ(m_Logo->GetColor().b, logoColour.b);
        EXPECT_EQ(LoadingSceneController::Instance()->CurrentStage(), LoadingSceneStage::FadingOut);
        Step();
        ++frames;
    }
    // Progress 2.3125 leaves the background at 1/32; the frame that reaches 2.375 ends the sequence.
    EXPECT_EQ(frames, 38);
    EXPECT_EQ(LoadingSceneController::Instance(), nullptr);
    EXPECT_FALSE(m_Loader) << "the canvas went with the controller";
    EXPECT_NE(m_Test.Engine().Find("Main"), nullptr);
}

} // namespace
