// Draws a small scene with the real renderer on Mesa's software rasteriser through SDL's offscreen video
// driver, which needs no display, and checks chosen pixels.
#include "engine/backends/GlRenderer.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenPass.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using engine::Color;
using engine::Image;
using engine::Vec3;

namespace
{

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

std::ostream& operator<<(std::ostream& out, const Rgb& rgb)
{
    return out << "(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
}

::testing::AssertionResult Matches(const Rgb& actual, const Rgb& expected, int tolerance = 2)
{
    // The tolerance applies to each channel alone: with 2, a red of 253 still matches 255, while
    // 252 does not.
    const auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << actual << " is not " << expected;
}

/// The pixel x from the left, y from the top.
Rgb PixelAt(const Image& image, int x, int y)
{
    // Rows run from the top with four bytes a pixel and no padding: in a picture 64 wide, (2, 93)
    // starts at byte (93 * 64 + 2) * 4 = 23816. The caller must keep x and y inside the picture.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
        4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

/// The pixel where a camera sees a viewport point (0..1 from the bottom-left).
Rgb PixelSeenAt(const Image& image, Vec3 viewport)
{
    const int x = static_cast<int>(viewport.x * static_cast<float>(image.width));
    // Viewport y grows upwards and rows grow downwards, hence the flip: at height 96, y = 0 gives
    // row 95 and y = 0.5 gives row 47. The point must lie below 1 on both axes, since y = 1 would
    // give row -1.
    const int y = image.height - 1 - static_cast<int>(viewport.y * static_cast<float>(image.height));
    return PixelAt(image, x, y);
}

// The camera's clear colour (0.2, 0.4, 0.6) times 255.
constexpr Rgb kBackground{51, 102, 153};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};

// What the Invert pass should make of a colour; the background (51, 102, 153) becomes (204, 153,
// 102).
Rgb Inverted(Rgb rgb)
{
    return {255 - rgb.r, 255 - rgb.g, 255 - rgb.b};
}

/// A 64 × 96 offscreen window, an engine whose assets hold the shipped shaders and the test's invert pass,
/// and a scene: a camera 10 units in front of the x-y plane, a red sprite, a blue mesh behind it and a
/// green UI rectangle in the bottom-left corner. The parameter picks OpenGL ES instead of desktop OpenGL.
class RenderOffscreenTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_Folder.Path() / "assets");
        std::filesystem::copy(std::filesystem::path(SOFTLAND_SOURCE_ASSETS) / "shaders",
                              m_Folder.Path() / "assets" / "shaders");
        std::filesystem::copy_file(std::filesystem::path(SOFTLAND_TEST_DATA) / "shaders" / "Invert.glsl",
                                   m_Folder.Path() / "assets" / "shaders" / "Invert.glsl");

        engine::GlRendererOptions options;
        options.width = 64;
        options.height = 96;
        options.vsync = false;
        options.hidden = true;
        options.preferOpenGlEs = GetParam();
        m_Renderer = engine::GlRenderer::Create(options);
        if (!m_Renderer)
            GTEST_SKIP()
                << "No OpenGL context could be made, so nothing can be drawn (the log above says why; "
                   "Mesa's libgl1-mesa-dri and libegl-mesa0 provide one without a display)";
        if (GetParam() != m_Renderer->IsOpenGlEs())
            GTEST_SKIP() << "This machine has no OpenGL ES context";

        engine::EngineConfig config;
        config.dataDirectory = m_Folder.Path() / "data";
        config.assetsRoot = m_Folder.Path() / "assets";
        config.picturesRoot = m_Folder.Path() / "pictures";
        m_Engine = std::make_unique<engine::Engine>(config);
        BuildScene();
        m_Engine->RunFrame(1.0 / 60.0);
        // After the frame, whose UI pass rebuilds the list from the canvases (there are none here).
        m_Engine->Ui().Add({0.0f, 0.0f, 10.0f, 10.0f, nullptr, Color{0.0f, 1.0f, 0.0f, 1.0f}, 0, 0.0f, {}});
    }

    void BuildScene()
    {
        engine::GameObject& cameraObject = m_Engine->CreateObject("Camera");
        // From z = -10 the camera looks towards positive z, so the sprite at z = 0 is 10 units
        // away and the mesh at z = 5 is 15.
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        m_Camera = &cameraObject.AddComponent<engine::Camera>();
        m_Camera->BackgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};

        auto red = std::make_shared<Image>();
        red->width = 8;
        red->height = 8;
        for (int i = 0; i < 64; ++i)
            red->pixels.insert(red->pixels.end(), {255, 0, 0, 255});
        engine::GameObject& sprite = m_Engine->CreateObject("Sprite");
        sprite.GetTransform().SetPosition(kSpritePosition);
        sprite.AddComponent<engine::SpriteRenderer>().Sprite = engine::Sprite::FromImage(red, 8.0f);

        engine::GameObject& quad = m_Engine->CreateObject("Quad");
        quad.GetTransform().SetPosition(kMeshPosition);
        auto& mesh = quad.AddComponent<engine::MeshRenderer>();
        // Three units square around its centre, it spans x from -3 to 0 and y from -4 to -1, clear
        // of the sprite at (1, 2).
        mesh.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(3.0f, 3.0f));
        mesh.SharedMaterial = std::make_shared<engine::Material>("Unlit");
        mesh.SharedMaterial->Queue = engine::RenderQueue::Opaque;
        mesh.SharedMaterial->SetColor(engine::Material::ColorName, {0.0f, 0.0f, 1.0f, 1.0f});
    }

    // Adds one more pass to the camera's object on each call, so calling it twice chains two. The
    // object owns the pass; the reference lets a test disable or scale it.
    engine::FullScreenPass& AddInvertPass()
    {
        auto& pass = m_Camera->Owner().AddComponent<engine::FullScreenPass>();
        pass.PassMaterial = std::make_shared<engine::Material>("Invert");
        return pass;
    }

    Vec3 Seen(Vec3 world) const { return m_Camera->WorldToViewportPoint(world); }

    static constexpr Vec3 kSpritePosition{1.0f, 2.0f, 0.0f};
    static constexpr Vec3 kMeshPosition{-1.5f, -2.5f, 5.0f};

    // Set when the fixture is constructed, before SetUp creates the renderer that depends on it.
    // Members are destroyed in reverse order, so the engine goes first, then the renderer, then
    // the folder with their files, and this one last.
    support::ScopedEnvironment m_VideoDriver{"SDL_VIDEODRIVER", "offscreen"};
    support::TempDirectory m_Folder;
    std::unique_ptr<engine::GlRenderer> m_Renderer;
    std::unique_ptr<engine::Engine> m_Engine;
    // Owned by m_Engine and set by BuildScene.
    engine::Camera* m_Camera = nullptr;
};

TEST_P(RenderOffscreenTest, DrawsTheClearColourTheSceneWhereTheCameraSeesItAndTheUiOnTop)
{
    engine::LogCapture log;
    const Image picture = m_Renderer->Capture(*m_Engine, 1);
    ASSERT_EQ(picture.width, 64);
    ASSERT_EQ(picture.height, 96);
    EXPECT_EQ(m_Engine->Input().ScreenWidth(), 64) << "the screen size reaches the input state";

    EXPECT_TRUE(Matches(PixelAt(picture, 2, 2), kBackground));
    EXPECT_TRUE(Matches(PixelAt(picture, 61, 50), kBackground));
    EXPECT_TRUE(Matches(PixelSeenAt(picture, Seen(kSpritePosition)), kRed));
    EXPECT_TRUE(Matches(PixelSeenAt(picture, Seen(kMeshPosition)), kBlue));
    // The rectangle covers columns 0 to 9 and the bottom ten rows, 86 to 95, so (2, 93) is inside
    // it and column 12 is beyond its right edge.
    EXPECT_TRUE(Matches(PixelAt(picture, 2, 93), kGreen));
    EXPECT_TRUE(Matches(PixelAt(picture, 12, 93), kBackground)) << "the UI rectangle is 10 pixels wide";
    EXPECT_EQ(picture.Alpha(2, 2), 255);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_P(RenderOffscreenTest, FullScreenPassesChainAfterTheSceneAndBeforeTheUi)
{
    engine::FullScreenPass& invert = AddInvertPass();
    const Image inverted = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(inverted, 2, 2), Inverted(kBackground)));
    EXPECT_TRUE(Matches(PixelSeenAt(inverted, Seen(kSpritePosition)), Inverted(kRed)));
    EXPECT_TRUE(Matches(PixelAt(inverted, 2, 93), kGreen)) << "the UI is drawn after the passes";

    // The second pass must read what the first one wrote: two inversions give the original colours
    // back, whereas two passes reading the plain scene would leave it inverted.
    AddInvertPass();
    const Image twice = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(twice, 2, 2), kBackground));
    EXPECT_TRUE(Matches(PixelSeenAt(twice, Seen(kSpritePosition)), kRed));

    // Turning off the first of the two leaves one inversion, which also shows that a disabled pass
    // does not break the chain.
    invert.SetEnabled(false);
    const Image once = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(once, 2, 2), Inverted(kBackground)));
}

/// A pass that would leave the picture as it is.
class IdlePass : public engine::ComponentOf<IdlePass, engine::FullScreenPass>
{
public:
    bool ChangesPicture() const override { return false; }
};

TEST_P(RenderOffscreenTest, APassSkipsWhenIdleAndScalesUpASmallerScene)
{
    // The material inverts, so an unchanged background proves that the pass was skipped.
    m_Camera->Owner().AddComponent<IdlePass>().PassMaterial = std::make_shared<engine::Material>("Invert");
    const Image idle = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(idle, 2, 2), kBackground)) << "an idle pass draws nothing";
    m_Camera->Owner().GetComponent<IdlePass>()->SetEnabled(false);

    // The scene is drawn at 32 x 48 and stretched by the pass to 64 x 96; the sprite is looked up
    // by viewport position, which does not change with the size.
    AddInvertPass().SceneScale = 0.5f;
    const Image half = m_Renderer->Capture(*m_Engine, 1);
    ASSERT_EQ(half.width, 64);
    EXPECT_TRUE(Matches(PixelAt(half, 2, 2), Inverted(kBackground)));
    EXPECT_TRUE(Matches(PixelSeenAt(half, Seen(kSpritePosition)), Inverted(kRed)))
        << "the whole view, drawn at half the size, fills the screen again";
    EXPECT_TRUE(Matches(PixelAt(half, 2, 93), kGreen)) << "the UI keeps the screen's own size";
}

TEST_P(RenderOffscreenTest, CapturesAtAMultipleOfTheScreenWithTheSameLayout)
{
    AddInvertPass();
    const Image large = m_Renderer->Capture(*m_Engine, 2);
    ASSERT_EQ(large.width, 128);
    ASSERT_EQ(large.height, 192);
    EXPECT_EQ(m_Engine->Input().ScreenWidth(), 64) << "the screen itself keeps its size";
    EXPECT_TRUE(Matches(PixelSeenAt(large, Seen(kSpritePosition)), Inverted(kRed)));
    // Doubled, the rectangle covers columns 0 to 19 and rows 172 to 191. The point (18, 173) lies
    // near its far corner, so a rectangle still 10 pixels wide would miss it.
    EXPECT_TRUE(Matches(PixelAt(large, 18, 173), kGreen)) << "the UI grows with the picture";
    EXPECT_TRUE(Matches(PixelAt(large, 126, 2), Inverted(kBackground)));

    // The window path draws the same frame without complaint.
    engine::LogCapture log;
    m_Renderer->Render(*m_Engine);
    m_Renderer->Finish();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The shaders the game ships: particles as camera-facing dots, a three-colour gradient in a mesh's vertex
// colours drawn as the background, and the lens pass, which leaves the picture as it is at distortion 0.
TEST_P(RenderOffscreenTest, ShippedShadersDrawWhatTheyPromise)
{
    engine::LogCapture log;
    engine::GameObject& dust = m_Engine->CreateObject("Dust");
    dust.GetTransform().SetPosition({2.5f, -3.5f, 0.0f});
    auto& particles = dust.AddComponent<engine::ParticleSystem>();
    particles.RandomSeed = 1;
    particles.Shape = engine::ParticleShape::Box;
    particles.BoxSize = {0.0f, 0.0f, 0.0f};
    particles.StartSpeed = 0.0f;
    particles.StartSize = 1.5f;
    particles.StartColor = {1.0f, 1.0f, 0.0f, 1.0f};
    particles.Simulate(0.5f, true);

    engine::GameObject& sky = m_Engine->CreateObject("Sky");
    sky.GetTransform().SetPosition({-2.5f, 3.5f, 0.0f});
    auto& quad = sky.AddComponent<engine::MeshRenderer>();
    const std::array<engine::GradientStop, 3> stops{{{0.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
                                                     {0.5f, {0.0f, 1.0f, 0.0f, 1.0f}},
                                                     {1.0f, {0.0f, 0.0f, 1.0f, 1.0f}}}};
    quad.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildGradientQuadMesh(2.0f, 2.0f, stops));
    quad.SharedMaterial = std::make_shared<engine::Material>("Unlit");
    quad.SharedMaterial->Queue = engine::RenderQueue::Background;

    auto& lens = m_Camera->Owner().AddComponent<engine::FullScreenPass>();
    lens.PassMaterial = std::make_shared<engine::Material>("Fisheye");

    const Image picture = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelSeenAt(picture, Seen({2.5f, -3.5f, 0.0f})), {255, 255, 0}));
    // The gradient moves by about 15 levels a pixel here, so the sampled pixel may be one off.
    EXPECT_TRUE(Matches(PixelSeenAt(picture, Seen({-2.5f, 4.0f, 0.0f})), {128, 128, 0}, 20))
        << "a quarter down from the top";
    EXPECT_TRUE(Matches(PixelSeenAt(picture, Seen({-2.5f, 3.0f, 0.0f})), {0, 128, 128}, 20))
        << "three quarters down";
    EXPECT_TRUE(Matches(PixelSeenAt(picture, Seen(kSpritePosition)), kRed));
    EXPECT_TRUE(Matches(PixelAt(picture, 61, 50), kBackground));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A lens that draws the background leaves the background queue out of the scene and shows its own sky
// where nothing else was drawn, under the interference too; the scene's own pixels stay as they were.
TEST_P(RenderOffscreenTest, ALensThatDrawsTheBackgroundShowsItsSkyWhereTheSceneLeavesThePictureEmpty)
{
    engine::GameObject& backdrop = m_Engine->CreateObject("Backdrop");
    backdrop.GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    auto& quad = backdrop.AddComponent<engine::MeshRenderer>();
    quad.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(100.0f, 100.0f));
    quad.SharedMaterial = std::make_shared<engine::Material>("Unlit");
    quad.SharedMaterial->Queue = engine::RenderQueue::Background;
    quad.SharedMaterial->SetColor(engine::Material::ColorName, {1.0f, 0.0f, 1.0f, 1.0f});

    auto& lens = m_Camera->Owner().AddComponent<engine::FullScreenPass>();
    lens.PassMaterial = std::make_shared<engine::Material>("Fisheye");
    for (int i = 0; i < 8; ++i)
        lens.PassMaterial->SetColor("_SkyColor" + std::to_string(i), {0.0f, 1.0f, 0.0f, 1.0f});
    const Image drawnByTheScene = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(drawnByTheScene, 61, 50), {255, 0, 255})) << "the scene draws its background";

    lens.DrawsBackground = true;
    const Image drawnByTheLens = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(drawnByTheLens, 61, 50), kGreen)) << "the lens's sky instead";
    EXPECT_TRUE(Matches(PixelSeenAt(drawnByTheLens, Seen(kSpritePosition)), kRed));
    EXPECT_TRUE(Matches(PixelSeenAt(drawnByTheLens, Seen(kMeshPosition)), kBlue));

    lens.PassMaterial->SetKeyword("TRANSMISSION_ERROR", true);
    lens.PassMaterial->SetFloat("_Interference", 0.01f);
    const Image disturbed = m_Renderer->Capture(*m_Engine, 1);
    const Rgb sky = PixelAt(disturbed, 61, 50);
    EXPECT_GT(sky.g, sky.r + 100) << "the sky still reads as green: " << sky;
    EXPECT_GT(sky.g, sky.b + 100) << sky;
}

// The interference is a variant of the lens's program: it builds in both shading languages, and it disturbs
// the picture without losing it.
TEST_P(RenderOffscreenTest, TheLensWithItsInterferenceBuildsAndKeepsThePicture)
{
    engine::LogCapture log;
    auto& lens = m_Camera->Owner().AddComponent<engine::FullScreenPass>();
    lens.PassMaterial = std::make_shared<engine::Material>("Fisheye");
    lens.PassMaterial->SetKeyword("TRANSMISSION_ERROR", true);
    lens.PassMaterial->SetFloat("_Interference", 1.0f);

    const Image picture = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    const Rgb sprite = PixelSeenAt(picture, Seen(kSpritePosition));
    EXPECT_GT(sprite.r, sprite.g + 100) << "the red sprite still reads as red: " << sprite;
    EXPECT_GT(sprite.r, sprite.b + 100) << sprite;
}

// The offscreen driver presents into a pbuffer, whose swap flushes nothing: unless each present flushes,
// the driver queues every frame's commands and the process grows by the frame.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

/// A picture of one colour, or of four (a quarter each, from the top-left clockwise) when given four.
std::shared_ptr<const Image> Picture(int side, std::initializer_list<Rgb> colours)
{
    auto image = std::make_shared<Image>();
    image->width = side;
    image->height = side;
    const std::vector<Rgb> quarters(colours);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const bool right = x >= side / 2;
            const bool bottom = y >= side / 2;
            const Rgb rgb =
                quarters.size() < 4 ? quarters.front() : quarters[bottom ? (right ? 2 : 3) : (right ? 1 : 0)];
            image->pixels.insert(image->pixels.end(),
                                 {static_cast<std::uint8_t>(rgb.r), static_cast<std::uint8_t>(rgb.g),
                                  static_cast<std::uint8_t>(rgb.b), 255});
        }
    return image;
}

/// Enough different glyph-sized pictures that the UI's first shared texture cannot hold them all: red
/// counts them, green and blue are given.
std::vector<std::shared_ptr<const Image>> Crowd(int green, int blue)
{
    std::vector<std::shared_ptr<const Image>> pictures(200);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = Picture(40, {{static_cast<int>(i % 256), green, blue}});
    return pictures;
}

// The UI's small pictures share one texture, larger ones keep their own: every picture still shows the
// right way up, in its order, when the shared one overflows, grows, and starts over as pictures go.
TEST_P(RenderOffscreenTest, UiPicturesShowTheirOwnPixelsInTheirOrderWhateverTextureHoldsThem)
{
    constexpr Rgb kYellow{255, 255, 0};
    constexpr Rgb kWhite{255, 255, 255};
    engine::LogCapture log;
    engine::UiDrawList& ui = m_Engine->Ui();
    for (int round = 0; round < 3; ++round)
    {
        ui.Clear();
        // New ones each round: the old ones are gone.
        const std::vector<std::shared_ptr<const Image>> small = Crowd(round * 80, 7);
        for (std::size_t i = 0; i < small.size(); ++i)
            ui.Add({0.0f, 0.0f, 4.0f, 4.0f, small[i], Color{1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, {}});
        // Over them: a large picture, a small one on it, a solid rectangle, a four-colour picture.
        ui.Add({0.0f, 0.0f, 64.0f, 48.0f, Picture(300, {kRed}), Color{1.0f, 1.0f, 1.0f, 1.0f}, 1, 0.0f, {}});
        ui.Add({20.0f, 20.0f, 8.0f, 8.0f, Picture(8, {kYellow}), Color{1.0f, 1.0f, 1.0f, 1.0f}, 2, 0.0f, {}});
        ui.Add({40.0f, 20.0f, 8.0f, 8.0f, nullptr, Color{1.0f, 1.0f, 1.0f, 1.0f}, 2, 0.0f, {}});
        ui.Add({0.0f,
                56.0f,
                40.0f,
                40.0f,
                Picture(16, {kRed, kGreen, kBlue, kWhite}),
                Color{1.0f, 1.0f, 1.0f, 1.0f},
                3,
                0.0f,
                {}});
        ui.Add({60.0f, 0.0f, 4.0f, 4.0f, small.back(), Color{1.0f, 1.0f, 1.0f, 1.0f}, 4, 0.0f, {}});

        const Image picture = m_Renderer->Capture(*m_Engine, 1);
        EXPECT_TRUE(Matches(PixelAt(picture, 5, 80), kRed)) << "round " << round << ": the large picture";
        EXPECT_TRUE(Matches(PixelAt(picture, 24, 72), kYellow)) << "round " << round;
        EXPECT_TRUE(Matches(PixelAt(picture, 44, 72), kWhite)) << "round " << round << ": solid";
        EXPECT_TRUE(Matches(PixelAt(picture, 5, 5), kRed)) << "round " << round << ": top-left stays up";
        EXPECT_TRUE(Matches(PixelAt(picture, 35, 5), kGreen)) << "round " << round;
        EXPECT_TRUE(Matches(PixelAt(picture, 35, 35), kBlue)) << "round " << round;
        EXPECT_TRUE(Matches(PixelAt(picture, 5, 35), kWhite)) << "round " << round;
        EXPECT_TRUE(Matches(PixelAt(picture, 62, 94), {199, round * 80, 7})) << "round " << round;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The shared texture's items are drawn only over their pictures' ink: a picture with its ink near its
// top-left corner, drawn twice its size, shows that ink in the same place, and a wholly empty picture
// draws nothing.
TEST_P(RenderOffscreenTest, AUiPictureDrawnOverItsInkShowsItWhereThePictureHasIt)
{
    auto corner = std::make_shared<Image>();
    corner->width = 16;
    corner->height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool ink = x >= 2 && x < 6 && y >= 2 && y < 6;
            corner->pixels.insert(corner->pixels.end(),
                                  {255, 0, 0, static_cast<std::uint8_t>(ink ? 255 : 0)});
        }
    auto empty = std::make_shared<Image>(*corner);
    for (std::size_t alpha = 3; alpha < empty->pixels.size(); alpha += 4)
        empty->pixels[alpha] = 0;
    engine::UiDrawList& ui = m_Engine->Ui();
    ui.Clear();
    const Image without = m_Renderer->Capture(*m_Engine, 1);

    // 32 pixels square from (8, 40) up: the ink's texels 2 to 6 from the top-left are pixels 4 to 12 in.
    ui.Add({8.0f, 40.0f, 32.0f, 32.0f, corner, Color{1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, {}});
    ui.Add({40.0f, 40.0f, 16.0f, 16.0f, empty, Color{1.0f, 1.0f, 1.0f, 1.0f}, 1, 0.0f, {}});
    const Image with = m_Renderer->Capture(*m_Engine, 1);
    const int top = 96 - 72;
    EXPECT_TRUE(Matches(PixelAt(with, 8 + 8, top + 8), kRed)) << "the ink, up in the corner";
    EXPECT_TRUE(Matches(PixelAt(with, 8 + 24, top + 24), PixelAt(without, 8 + 24, top + 24)))
        << "the picture's empty part";
    EXPECT_TRUE(Matches(PixelAt(with, 8 + 8, top + 24), PixelAt(without, 8 + 8, top + 24)));
    for (int y = top + 16; y < top + 32; ++y)
        for (int x = 40; x < 56; ++x)
            ASSERT_TRUE(Matches(PixelAt(with, x, y), PixelAt(without, x, y)))
                << "the empty picture, at " << x << ", " << y;
}

// A loading screen of large pictures alone has no use for the shared texture of small ones; the screen
// after it, with small pictures and solid rectangles, makes it.
TEST_P(RenderOffscreenTest, TheUiAtlasIsMadeOnceAScreenHasSomethingForIt)
{
    constexpr Rgb kYellow{255, 255, 0};
    engine::LogCapture log;
    engine::UiDrawList& ui = m_Engine->Ui();
    ui.Add({0.0f, 0.0f, 64.0f, 96.0f, Picture(300, {kRed}), Color{1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, {}});
    EXPECT_TRUE(Matches(PixelAt(m_Renderer->Capture(*m_Engine, 1), 30, 50), kRed));

    ui.Add({20.0f, 20.0f, 8.0f, 8.0f, Picture(8, {kYellow}), Color{1.0f, 1.0f, 1.0f, 1.0f}, 1, 0.0f, {}});
    ui.Add({40.0f, 20.0f, 8.0f, 8.0f, nullptr, Color{1.0f, 1.0f, 1.0f, 1.0f}, 1, 0.0f, {}});
    const Image picture = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(picture, 24, 72), kYellow));
    EXPECT_TRUE(Matches(PixelAt(picture, 44, 72), {255, 255, 255}));
    EXPECT_TRUE(Matches(PixelAt(picture, 5, 5), kRed));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A library picture lets go of its pixels once the shared texture holds them, and is read again from its
// file when that texture starts over.
TEST_P(RenderOffscreenTest, ALibraryPictureInTheUiAtlasIsReadAgainWhenTheAtlasStartsOver)
{
    engine::LogCapture log;
    ASSERT_TRUE(engine::WritePngFile(m_Folder.Path() / "pictures" / "1x" / "Badge.png",
                                     engine::EncodePng(*Picture(8, {kBlue}))));
    const engine::Picture badge = m_Engine->Pictures().Get("Badge");
    ASSERT_TRUE(badge);
    engine::UiDrawList& ui = m_Engine->Ui();
    const auto addBadge = [&] {
        ui.Add({0.0f, 0.0f, 16.0f, 16.0f, badge.image, Color{1, 1, 1, 1}, 5, 0.0f, {}});
    };
    ui.Clear();
    addBadge();
    m_Renderer->Render(*m_Engine);
    EXPECT_FALSE(badge.image->HasPixels()) << "the driver holds its copy";

    const std::vector<std::shared_ptr<const Image>> crowd = Crowd(9, 9);
    ui.Clear();
    for (const auto& picture : crowd)
        ui.Add({30.0f, 30.0f, 4.0f, 4.0f, picture, Color{1, 1, 1, 1}, 0, 0.0f, {}});
    addBadge();
    const Image picture = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(picture, 8, 88), kBlue));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A picture asked for undecoded is decoded when first drawn, in the shared texture or in one of its own.
TEST_P(RenderOffscreenTest, AnUndecodedPictureIsDecodedWhenFirstDrawn)
{
    engine::LogCapture log;
    const std::filesystem::path folder = m_Folder.Path() / "pictures" / "1x";
    ASSERT_TRUE(engine::WritePngFile(folder / "Panel.png", engine::EncodePng(*Picture(300, {kBlue}))));
    ASSERT_TRUE(engine::WritePngFile(folder / "Badge.png", engine::EncodePng(*Picture(8, {kBlue}))));
    const engine::Picture panel = m_Engine->Pictures().GetUndecoded("Panel");
    const engine::Picture badge = m_Engine->Pictures().GetUndecoded("Badge");
    ASSERT_TRUE(panel && badge);
    EXPECT_FALSE(panel.image->HasPixels());
    engine::UiDrawList& ui = m_Engine->Ui();
    ui.Clear();
    ui.Add({0.0f, 0.0f, 16.0f, 16.0f, panel.image, Color{1, 1, 1, 1}, 0, 0.0f, {}});
    ui.Add({30.0f, 0.0f, 16.0f, 16.0f, badge.image, Color{1, 1, 1, 1}, 0, 0.0f, {}});
    m_Renderer->Render(*m_Engine);
    EXPECT_FALSE(panel.image->HasPixels()) << "let go again once the driver holds its copy";
    const Image picture = m_Renderer->Capture(*m_Engine, 1);
    EXPECT_TRUE(Matches(PixelAt(picture, 8, 88), kBlue));
    EXPECT_TRUE(Matches(PixelAt(picture, 38, 88), kBlue));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_P(RenderOffscreenTest, PresentedFramesDoNotPileUpInTheDriver)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps every freed block (the driver frees some each frame) in its "
                        "quarantine, so the process's size says nothing about queued frames here";
    const auto residentBytes = []
    {
        // The first two fields of statm are the total and the resident size, both in pages, so the
        // second is multiplied by the page size.
        std::ifstream statm("/proc/self/statm");
        long pages = 0;
        long resident = 0;
        statm >> pages >> resident;
        return resident * sysconf(_SC_PAGESIZE);
    };
    // Warm-up frames: one-time allocations and caches should have settled before the baseline is
    // taken.
    for (int frame = 0; frame < 200; ++frame)
        m_Renderer->Render(*m_Engine);
    const long before = residentBytes();
    for (int frame = 0; frame < 3000; ++frame)
        m_Renderer->Render(*m_Engine);
    const long grownBy = residentBytes() - before;
    // 8 MiB over 3000 frames allows about 2796 bytes a frame, so a driver that holds on to a few
    // kilobytes of commands each time fails.
    EXPECT_LT(grownBy, 8L * 1024 * 1024)
        << "3000 presented frames grew the process by " << grownBy << " bytes";
}

INSTANTIATE_TEST_SUITE_P(RenderOffscreen, RenderOffscreenTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& testInfo)
                         { return testInfo.param ? "OpenGlEs" : "OpenGl"; });

} // namespace
