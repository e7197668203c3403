// Renders the game's own main scene offscreen at a phone's size, each frame next to a floor's frame drawn
// in turn in the same process, so that the load of a shared machine falls on both alike, and reports the
// medians and their ratio (ratio_to_floor), GPU work included.
//   MainSceneRenderFrame: the worst frame, at the approach on a transmission-error level, where the lens
//   has zoomed in and the interference is on, set against FullScreenPassFloor (the lens over nothing).
//   MainSceneLensFrame: the approach of a level without interference, where the lens alone is on and the
//   scene under it is drawn at a larger share of the screen, set against the same floor.
//   MainScenePlainFrame: most of every flight, mid-flight among the obstacles with no full-screen pass,
//   set against FullScreenQuadFloor (one textured quad over the screen).
// Measure a two-core machine with `taskset -c 0,1`: Mesa's software renderer follows the CPU affinity.
#include "BenchFlight.h"
#include "BenchWindow.h"
#include "FloorScenes.h"
#include "game/camera/FisheyeEffect.h"
#include "game/camera/TransmissionErrorEffect.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace
{
constexpr int kFrames = 240;
// The first transmission-error level, the 7th: stored progress opens the menu on it.
constexpr int kTransmissionErrorLevel = 7;
// A Moon landing with a clear picture, whose approach shows the lens alone.
constexpr int kClearLensLevel = 5;
// The lens zooms in over half a second of the approach; a little more and it is there.
constexpr int kFramesIntoApproach = 40;
constexpr int kMostWarmUpFrames = 60 * 180;

bool Approaching()
{
    const game::LevelManager* levels = game::LevelManager::Instance();
    return InFlight() && levels->ApproachingPlanet;
}

bool LensDraws(engine::Engine& engine)
{
    const auto* lens = engine.FindComponent<game::FisheyeEffect>();
    return lens && lens->IsActiveAndEnabled() && lens->ChangesPicture();
}

/// Both windows made before the game, so that they exist however the game starts.
struct FramePair
{
    FramePair(benchmark::State& state, FloorKind floorKind)
        : width(static_cast<int>(state.range(0))), height(static_cast<int>(state.range(1))),
          window(width, height), floor(floorKind, width, height)
    {
    }

    bool IsOpen() const { return window.IsOpen() && floor.IsOpen(); }

    // Every other frame goes first, so neither side gains from the order.
    void TimeFrames(benchmark::State& state, engine::Engine& engine, const std::function<void()>& between)
    {
        FramesAgainstFloor frames;
        for (auto _ : state)
            for (int frame = 0; frame < kFrames; ++frame)
            {
                between();
                BenchWindow::FrameTime floorTime;
                BenchWindow::FrameTime frameTime;
                if (frame % 2 == 0)
                {
                    floorTime = floor.TimedFrame();
                    frameTime = window.TimedFrame(engine);
                }
                else
                {
                    frameTime = window.TimedFrame(engine);
                    floorTime = floor.TimedFrame();
                }
                frames.Add(frameTime, floorTime);
            }
        frames.Report(state);
    }

    int width;
    int height;
    BenchWindow window;
    FloorScene floor;
};

void TimeApproach(benchmark::State& state, int level, bool disturbed)
{
    FramePair pair(state, FloorKind::FullScreenPass);
    if (!pair.IsOpen())
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BenchSetup setup;
    setup.unlockedLevels = level;
    setup.windowWidth = pair.width;
    setup.windowHeight = pair.height;
    BenchGame game(setup);
    if (!game.Error().empty())
    {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Engine& engine = game.Engine();
    game::Autopilot pilot;
    // Headless down to the approach, then drawn for a while so that every picture is uploaded.
    for (int frame = 0; frame < kMostWarmUpFrames && !Approaching(); ++frame)
        FlyFrame(engine, pilot);
    for (int frame = 0; frame < kFramesIntoApproach && Approaching(); ++frame)
    {
        FlyFrame(engine, pilot);
        pair.window.TimedFrame(engine);
    }
    const auto* interference = engine.FindComponent<game::TransmissionErrorEffect>();
    if (!Approaching() || !interference || interference->Enabled() != disturbed || !LensDraws(engine))
    {
        state.SkipWithError("the scene is not at the approach of the level it was started on");
        return;
    }
    // The approach lasts a couple of seconds: the measured frames draw its moment again and again.
    pair.TimeFrames(state, engine, [] {});
}

// Two phones, of base and of double density; each run times all its frames itself.
void AtPhoneSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({1080, 1920})->Args({540, 960})->Iterations(1)->Unit(benchmark::kMillisecond);
}

void MainSceneRenderFrame(benchmark::State& state)
{
    TimeApproach(state, kTransmissionErrorLevel, true);
}
BENCHMARK(MainSceneRenderFrame)->Apply(AtPhoneSizes);

void MainSceneLensFrame(benchmark::State& state)
{
    TimeApproach(state, kClearLensLevel, false);
}
BENCHMARK(MainSceneLensFrame)->Apply(AtPhoneSizes);

void MainScenePlainFrame(benchmark::State& state)
{
    FramePair pair(state, FloorKind::FullScreenQuad);
    if (!pair.IsOpen())
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BenchSetup setup = MidFlightSetup();
    setup.windowWidth = pair.width;
    setup.windowHeight = pair.height;
    BenchGame game(setup);
    if (!game.Error().empty())
    {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Engine& engine = game.Engine();
    game::Autopilot pilot;
    for (int frame = 0; frame < kFramesIntoTheField; ++frame)
        FlyFrame(engine, pilot);
    for (int frame = 0; frame < 30; ++frame)
    {
        FlyFrame(engine, pilot);
        pair.window.TimedFrame(engine);
    }
    if (!InFlight() || LensDraws(engine))
    {
        state.SkipWithError("the lander is not in plain flight after the warm-up");
        return;
    }
    pair.TimeFrames(state, engine, [&] { FlyFrame(engine, pilot); });
    if (!InFlight() || LensDraws(engine))
        state.SkipWithError("the flight changed while measuring");
}
BENCHMARK(MainScenePlainFrame)->Apply(AtPhoneSizes);
} // namespace
