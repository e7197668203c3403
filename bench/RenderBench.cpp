// Draws a scene shaped like the main scene's (a background gradient filling the screen, 200 blended
// sprites, a lens pass over everything) at 1080 × 1920 offscreen, and reports the median time of a frame
// including the GPU's work. The floors alone: FullScreenPassFloor draws the least a frame with the lens
// can (an empty scene at the game's share of the screen and one straight read of it through the lens onto
// the screen), FullScreenQuadFloor the least any frame can (one textured quad over the screen). Mesa's
// software renderer follows the CPU affinity: measure with `taskset -c 0,1` for a two-core machine.
#include "BenchDataFolder.h"
#include "BenchImages.h"
#include "FloorScenes.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenPass.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <array>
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
    const std::array<engine::GradientStop, 3> stops{{{0.0f, {0.05f, 0.05f, 0.2f, 1.0f}},
                                                     {0.4f, {0.3f, 0.1f, 0.4f, 1.0f}},
                                                     {0.8f, {0.9f, 0.5f, 0.3f, 1.0f}}}};
    quad.SharedMesh = std::make_shared<engine::Mesh>(engine::BuildGradientQuadMesh(80.0f, 130.0f, stops));
    quad.SharedMaterial = std::make_shared<engine::Material>("Unlit");
    quad.SharedMaterial->Queue = engine::RenderQueue::Background;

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

void MainSceneLikeFrame(benchmark::State& state)
{
    BenchWindow window(kWidth, kHeight);
    if (!window.IsOpen())
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::filesystem::path folder = MakeBenchDataFolder();
    engine::EngineConfig config{folder, SOFTLAND_SOURCE_ASSETS};
    config.picturesRoot = SOFTLAND_BUILT_PICTURES;
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    BuildScene(*engine);
    engine->RunFrame(1.0 / 60.0);
    // The first frames compile the shaders and upload the pictures.
    for (int i = 0; i < 3; ++i)
        window.TimedFrame(*engine);

    std::vector<double> milliseconds;
    for (auto _ : state)
        milliseconds.push_back(window.TimedFrame(*engine).wallMilliseconds);
    state.counters["median_ms"] = Median(milliseconds);
    engine.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(MainSceneLikeFrame)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

void FloorFrames(benchmark::State& state, FloorKind kind)
{
    FloorScene floor(kind, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!floor.IsOpen())
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    std::vector<double> milliseconds;
    for (auto _ : state)
        milliseconds.push_back(floor.TimedFrame().wallMilliseconds);
    state.counters["median_ms"] = Median(milliseconds);
}

void FullScreenPassFloor(benchmark::State& state)
{
    FloorFrames(state, FloorKind::FullScreenPass);
}
BENCHMARK(FullScreenPassFloor)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();

void FullScreenQuadFloor(benchmark::State& state)
{
    FloorFrames(state, FloorKind::FullScreenQuad);
}
BENCHMARK(FullScreenQuadFloor)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->UseRealTime();
} // namespace
