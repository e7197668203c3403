// Steps the game's main scene headless (no window, no sound) while the autopilot flies: the cost of the
// simulation alone, per frame.
#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "game/app/Autopilot.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
void MainSceneFrame(benchmark::State& state)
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
        pilot.Update(engine);
        engine.RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(MainSceneFrame)->Unit(benchmark::kMicrosecond);
} // namespace
