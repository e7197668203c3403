// The camera's one full-screen pass on the real renderer (Mesa's software rasteriser, no display needed):
// the lens bends a straight line, and the transmission-error picture shows only while its effect is on.
#include "engine/backends/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/camera/CameraSettingsPerAspect.h"
#include "game/camera/FisheyeEffect.h"
#include "game/camera/TransmissionErrorEffect.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int kWidth = 96;
constexpr int kHeight = 160;

int Brightness(const engine::Image& image, int x, int y)
{
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
        4;
    return image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2];
}

/// The row (from the top) where the column is brightest: where the white line crosses it.
int LineRowAt(const engine::Image& image, int x)
{
    int best = 0;
    for (int y = 1; y < image.height; ++y)
        if (Brightness(image, x, y) > Brightness(image, x, best))
            best = y;
    return best;
}

/// A camera with the game's lens and interference on one material, looking at a thin white line across
/// the upper part of a black view.
class CameraPictureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::GlRendererOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.hidden = true;
        m_Renderer = engine::GlRenderer::Create(options);
        if (!m_Renderer)
            GTEST_SKIP()
                << "No OpenGL context could be made (Mesa's libgl1-mesa-dri and libegl-mesa0 give one)";
        m_Engine =
            std::make_unique<engine::Engine>(engine::EngineConfig{m_Folder.Path(), SOFTLAND_SOURCE_ASSETS});

        engine::GameObject& camera = m_Engine->CreateObject("Camera");
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<engine::Camera>().BackgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        m_Lens = std::make_shared<engine::Material>("Fisheye");
        camera.AddComponent<game::FisheyeEffect>().PassMaterial = m_Lens;
        m_Interference = &camera.AddComponent<game::TransmissionErrorEffect>();
        m_Interference->Mat = m_Lens;
        m_Interference->SetEnabled(false);

        auto white = std::make_shared<engine::Image>();
        white->width = white->height = 1;
        white->pixels = {255, 255, 255, 255};
        engine::GameObject& line = m_Engine->CreateObject("Line");
        line.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        line.GetTransform().SetLocalScale({40.0f, 0.15f, 1.0f});
        line.AddComponent<engine::SpriteRenderer>().Sprite = engine::Sprite::FromImage(white, 1.0f);
        m_Engine->RunFrame(1.0 / 60.0);
    }

    engine::Image Capture() { return m_Renderer->Capture(*m_Engine, 1); }
    void SetDistortion(float value)
    {
        m_Lens->SetFloat(game::CameraSettingsPerAspect::DistortionName, value);
    }
    void SetInterference(bool enabled)
    {
        m_Interference->SetEnabled(enabled);
        m_Engine->RunFrame(1.0 / 60.0);
    }

private:
    support::TempDirectory m_Folder;
    std::unique_ptr<engine::GlRenderer> m_Renderer;
    std::unique_ptr<engine::Engine> m_Engine;
    std::shared_ptr<engine::Material> m_Lens;
    game::TransmissionErrorEffect* m_Interference = nullptr;
};

TEST_F(CameraPictureTest, TheLensBendsAStraightLine)
{
    const engine::Image straight = Capture();
    ASSERT_TRUE(straight.IsValid());
    const int centre = LineRowAt(straight, kWidth / 2);
    EXPECT_LT(centre, kHeight / 2) << "the line is in the upper half";
    EXPECT_EQ(LineRowAt(straight, 3), centre) << "without distortion the line is straight";

    SetDistortion(1.5f);
    const engine::Image bent = Capture();
    const int bentCentre = LineRowAt(bent, kWidth / 2);
    const int bentEdge = LineRowAt(bent, 3);
    EXPECT_LT(bentCentre, centre) << "the centre is magnified, which pushes the line outwards";
    EXPECT_GE(bentEdge, bentCentre + 2) << "the line bows outwards in the middle, as through a fisheye";
}

TEST_F(CameraPictureTest, TheInterferenceChangesThePictureOnlyWhileItsEffectIsOn)
{
    const engine::Image clear = Capture();
    SetInterference(true);
    const engine::Image disturbed = Capture();
    SetInterference(false);
    const engine::Image clearAgain = Capture();
    ASSERT_TRUE(clear.IsValid() && disturbed.IsValid() && clearAgain.IsValid());

    EXPECT_EQ(clearAgain.pixels, clear.pixels) << "switched off, the pass leaves the picture untouched";
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (std::abs(Brightness(disturbed, x, y) - Brightness(clear, x, y)) > 6)
                ++changed;
    EXPECT_GT(changed, kWidth * kHeight / 3) << "noise, scan lines and bands cover the whole picture";
}

} // namespace
