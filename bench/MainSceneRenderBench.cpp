// Renders the game's own main scene mid-flight on a transmission-error level with the lens at its zoomed
// strength, so that the camera's one full-screen pass does both its jobs, offscreen at a phone's size, and
// reports the median frame time, GPU work included. The obstacle field and the lander's particles are stood
// in for by rocks around the lander's path and a thrust plume, as many as a busy moment of play shows.
// Measure a two-core machine with `taskset -c 0,1`: Mesa's software renderer follows the CPU affinity.
#include "BenchGame.h"
#include "BenchImages.h"
#include "engine/backends/GlRenderer.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/Autopilot.h"
#include "game/camera/CameraSettingsPerAspect.h"
#include "game/camera/TransmissionErrorEffect.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kWarmUpFrames = 90;
constexpr int kFrames = 240;
constexpr int kRocks = 40;
constexpr float kZoomedDistortion = 0.8f;

// CPU time of every thread of the process, the renderer's included: on a machine shared with other work,
// where the wall time of a frame also waits for the cores, this still says what the frame cost.
double ProcessCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Rocks in the few screens below the lander, where the field is, and a plume under it.
void AddBusyMoment(engine::Engine& engine, engine::GameObject& lander)
{
    const engine::Vec3 start = lander.GetTransform().Position();
    const auto picture = SoftDiscImage(96, {150, 120, 100}, 8.0f);
    engine::Random random(11);
    for (int i = 0; i < kRocks; ++i)
    {
        engine::GameObject& rock = engine.CreateObject("BenchRock");
        rock.GetTransform().SetPosition(
            {random.Range(-12.0f, 12.0f), start.y - random.Range(5.0f, 80.0f), 0.0f});
        engine::SpriteRenderer& sprite = rock.AddComponent<engine::SpriteRenderer>();
        sprite.Sprite = engine::Sprite::FromImage(picture, random.Range(30.0f, 70.0f));
        sprite.SortingOrder = 5;
    }
    engine::GameObject& plume = lander.CreateChild("BenchPlume");
    plume.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    plume.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    engine::ParticleSystem& particles = plume.AddComponent<engine::ParticleSystem>();
    particles.SetMaxParticles(300);
    particles.RateOverTime = 200.0f;
    particles.StartLifetime = 1.2f;
    particles.StartSpeed = 4.0f;
    particles.StartSize = 0.5f;
    particles.StartColor = {1.0f, 0.7f, 0.2f, 0.8f};
    particles.SimulationSpace = engine::ParticleSimulationSpace::World;
}

// From the last unlocked level back to the nearest transmission-error level (Titan's).
void GoToTransmissionErrorLevel(engine::Engine& engine)
{
    for (int frame = 0; frame < 30; ++frame)
    {
        const game::LevelManager* levels = game::LevelManager::Instance();
        if (levels && levels->CurrentLevel().IsTransmissionError)
            return;
        if (game::EventDirector* director = engine.FindComponent<game::EventDirector>())
            director->RunCommand("MoveToPrevPlanet");
        engine.RunFrame(1.0 / 60.0);
    }
}

void MainSceneRenderFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GlRendererOptions window;
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    window.vsync = false;
    window.hidden = true;
    const std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(window);
    if (!renderer)
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BenchSetup setup;
    setup.unlockedLevels = 12;
    BenchGame game(setup);
    if (!game.Error().empty())
    {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Engine& engine = game.Engine();
    GoToTransmissionErrorLevel(engine);
    game::Autopilot pilot;
    // The lens as at the end of the approach's zoom, while the lander is still high among obstacles.
    const auto step = [&]
    {
        pilot.Update(engine);
        engine.RunFrame(1.0 / 60.0);
        if (auto* settings = engine.FindComponent<game::CameraSettingsPerAspect>())
            settings->MaterialToDistort->SetFloat(game::CameraSettingsPerAspect::DistortionName,
                                                  kZoomedDistortion);
    };
    bool busy = false;
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
    {
        step();
        const bool inPlay = engine.GetTime().TimeScale() > 0.0f;
        if (!busy && inPlay && game::LanderController::Instance())
        {
            AddBusyMoment(engine, game::LanderController::Instance()->Owner());
            busy = true;
        }
        renderer->Render(engine);
    }
    const auto* interference = engine.FindComponent<game::TransmissionErrorEffect>();
    if (!busy || !interference || !interference->Enabled())
    {
        state.SkipWithError("the scene is not in flight on a transmission-error level");
        return;
    }
    renderer->Finish();

    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    for (auto _ : state)
    {
        milliseconds.clear();
        cpuMilliseconds.clear();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            step();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ProcessCpuMilliseconds();
            renderer->Render(engine);
            renderer->Finish();
            cpuMilliseconds.push_back(ProcessCpuMilliseconds() - cpuStart);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["median_ms"] = Median(milliseconds);
    state.counters["median_cpu_ms"] = Median(cpuMilliseconds);
}
BENCHMARK(MainSceneRenderFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
