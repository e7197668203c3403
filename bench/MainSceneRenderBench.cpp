// Renders the game's own main scene (menu, then an autopilot attempt) at 1080 × 1920 offscreen for 300
// frames and reports the median frame time, GPU work included. Measure a two-core machine with
// `taskset -c 0,1`: Mesa's software renderer follows the CPU affinity.
#include "BenchGame.h"
#include "engine/backends/GlRenderer.h"
#include "game/app/Autopilot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kFrames = 300;

void MainSceneRenderFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GlRendererOptions window;
    window.width = 1080;
    window.height = 1920;
    window.vsync = false;
    window.hidden = true;
    const std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(window);
    if (!renderer)
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BenchGame game;
    if (!game.Error().empty())
    {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Engine& engine = game.Engine();
    game::Autopilot pilot;

    std::vector<double> milliseconds;
    for (auto _ : state)
    {
        milliseconds.clear();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            pilot.Update(engine);
            engine.RunFrame(1.0 / 60.0);
            const auto start = std::chrono::steady_clock::now();
            renderer->Render(engine);
            renderer->Finish();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::nth_element(milliseconds.begin(), milliseconds.begin() + kFrames / 2, milliseconds.end());
    state.counters["median_ms"] = milliseconds[kFrames / 2];
}
BENCHMARK(MainSceneRenderFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
