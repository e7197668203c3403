// Steps the game's main scene headless (no window, no sound) while the autopilot flies: the cost of the
// simulation alone, per frame, with the HUD and without it.
#include "AllocationCounter.h"
#include "BenchFlight.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
void RunMainScene(benchmark::State& state, bool withHud)
{
    BenchGame game;
    if (!game.Error().empty())
    {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Engine& engine = game.Engine();
    game::Autopilot pilot;
    for (auto _ : state)
    {
        FlyFrame(engine, pilot);
        // Every attempt builds its HUD anew.
        if (!withHud)
            if (engine::GameObject* hud = engine.Find("HudCanvas"))
                hud->SetActive(false);
    }
}

void MainSceneFrame(benchmark::State& state)
{
    RunMainScene(state, true);
}
BENCHMARK(MainSceneFrame)->Unit(benchmark::kMicrosecond);

// The difference to MainSceneFrame is what the HUD's readouts, award texts and their UI pass cost.
void MainSceneFrameWithoutHud(benchmark::State& state)
{
    RunMainScene(state, false);
}
BENCHMARK(MainSceneFrameWithoutHud)->Unit(benchmark::kMicrosecond);

// Mid-flight through a Moon level's obstacle field: the start is raised tenfold so that the lander falls
// through obstacles for minutes, and the measured frames never reach the ground. Also counts the heap
// allocations of the game's frames, and apart from them the autopilot's.
void MainSceneMidFlightFrame(benchmark::State& state)
{
    BenchGame game(MidFlightSetup());
    if (!game.Error().empty())
    {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    engine::Engine& engine = game.Engine();
    game::Autopilot pilot;
    for (int frame = 0; frame < kFramesIntoTheField; ++frame)
        FlyFrame(engine, pilot);
    if (!InFlight())
    {
        state.SkipWithError("the lander is not in flight after the warm-up");
        return;
    }
    // The game's frame and the pilot that stands in for the player are counted apart: the pilot's
    // look-ahead is not what a player's device runs.
    std::uint64_t gameAllocations = 0;
    std::uint64_t pilotAllocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        const std::uint64_t beforePilot = AllocationCount();
        pilot.Update(engine);
        const std::uint64_t beforeFrame = AllocationCount();
        engine.RunFrame(kBenchFrameSeconds);
        gameAllocations += AllocationCount() - beforeFrame;
        pilotAllocations += beforeFrame - beforePilot;
        ++frames;
    }
    if (!InFlight())
        state.SkipWithError("the attempt ended while measuring");
    state.counters["allocations_per_frame"] =
        static_cast<double>(gameAllocations) / static_cast<double>(frames);
    state.counters["pilot_allocations_per_frame"] =
        static_cast<double>(pilotAllocations) / static_cast<double>(frames);
    const game::LanderController* lander = game::LanderController::Instance();
    state.counters["height"] = lander ? lander->Owner().GetTransform().Position().y : 0.0;
}
BENCHMARK(MainSceneMidFlightFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);
} // namespace
