// Draws a scene shaped like the main scene's (a background gradient filling the screen, 200 blended
// sprites, a lens pass over everything) at 1080 × 1920 offscreen, and reports the median time of a frame
// including the GPU's work. FullScreenPassFloor draws the least a frame with the lens can: an empty scene
// at the game's share of the screen and one straight read of it through the lens onto the screen, which
// is what the lens costs before anything is drawn under it. Mesa's software renderer follows the CPU
// affinity: measure with `taskset -c 0,1` for a two-core machine.
#include "BenchDataFolder.h"
#include "BenchImages.h"
#include "engine/backends/GlRenderer.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenPass.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 200;

void BuildScene(engine::Engine& engine)
{
    engine::GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto lens = std::make_shared<engine::Material>("Fisheye");
    lens->SetFloat("_Distortion", 0.3f);
    cameraObject.AddComponent<engine::FullScreenPass>().PassMaterial = lens;

    // Far behind the sprites and larger than the view, so it fills the screen as the game's does.
    engine::GameObject& background = engine.CreateObject("Background");
    background.GetTransform().SetPosition({0.0f, 0.0f, 90.0f});
    auto& quad = background.AddComponent<engine::MeshRenderer>();
    quad.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(80.0f, 130.0f));
    quad.SharedMaterial = std::make_shared<engine::Material>("BackgroundQuad");
    quad.SharedMaterial->Queue = engine::RenderQueue::Opaque;
    quad.SharedMaterial->SetColor("_Color1", {0.05f, 0.05f, 0.2f, 1.0f});
    quad.SharedMaterial->SetColor("_Color2", {0.3f, 0.1f, 0.4f, 1.0f});
    quad.SharedMaterial->SetColor("_Color3", {0.9f, 0.5f, 0.3f, 1.0f});
    quad.SharedMaterial->SetFloat("_ColorEnd1", 0.4f);
    quad.SharedMaterial->SetFloat("_ColorEnd2", 0.8f);

    const auto disc = SoftDiscImage(64, {255, 255, 255}, 4.0f);
    engine::Random random(5);
    for (int i = 0; i < kSprites; ++i)
    {
        engine::GameObject& object = engine.CreateObject("Rock");
        const engine::Vec3 onScreen{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f),
                                    random.Range(10.0f, 12.0f)};
        object.GetTransform().SetPosition(camera.ViewportToWorldPoint(onScreen));
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.Sprite = engine::Sprite::FromImage(disc, random.Range(80.0f, 200.0f));
        sprite.Color = {random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), 0.9f};
    }
}

// Only a camera whose lens bends so little that its pass is a plain read of the scene, at the share of
// the screen the game draws its scene at under the lens.
void BuildLensOnly(engine::Engine& engine)
{
    engine::GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.AddComponent<engine::Camera>();
    auto lens = std::make_shared<engine::Material>("Fisheye");
    lens->SetFloat("_Distortion", 0.001f);
    auto& pass = cameraObject.AddComponent<engine::FullScreenPass>();
    pass.PassMaterial = lens;
    pass.SceneScale = 0.75f;
}

void MedianFrame(benchmark::State& state, int width, int height, void (*build)(engine::Engine&))
{
    // A display, if any, is not needed; an explicit choice in the environment wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GlRendererOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.hidden = true;
    const std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(options);
    if (!renderer)
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::filesystem::path folder = MakeBenchDataFolder();
    engine::EngineConfig config{folder, SOFTLAND_SOURCE_ASSETS};
    config.picturesRoot = SOFTLAND_BUILT_PICTURES;
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    build(*engine);
    engine->RunFrame(1.0 / 60.0);
    // The first frames compile the shaders and upload the pictures.
    for (int i = 0; i < 3; ++i)
        renderer->Render(*engine);
    renderer->Finish();

    std::vector<double> milliseconds;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        renderer->Render(*engine);
        renderer->Finish();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    engine.reset();
    std::filesystem::remove_all(folder);
}
void MainSceneLikeFrame(benchmark::State& state)
{
    MedianFrame(state, kWidth, kHeight, BuildScene);
}
BENCHMARK(MainSceneLikeFrame)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

void FullScreenPassFloor(benchmark::State& state)
{
    MedianFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), BuildLensOnly);
}
BENCHMARK(FullScreenPassFloor)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
} // namespace
