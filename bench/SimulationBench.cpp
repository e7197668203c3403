// Steps the game's main scene headless (no window, no sound) while the autopilot flies: the cost of the
// simulation alone, per frame.
#include "BenchDataFolder.h"
#include "engine/Engine.h"
#include "loading/GameStartup.h"
#include "tools/Autopilot.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
void MainSceneFrame(benchmark::State& state)
{
    const std::filesystem::path folder = MakeBenchDataFolder();
    game::LaunchOptions options;
    options.dataDirectory = folder.string();
    game::StartedGame started = game::StartGame(options);
    if (!started.error.empty())
    {
        state.SkipWithError(started.error.c_str());
        return;
    }
    engine::Engine& engine = *started.engine;
    game::Autopilot pilot;
    for (auto _ : state)
    {
        pilot.Update(engine);
        engine.RunFrame(1.0 / 60.0);
    }
    started.engine.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(MainSceneFrame)->Unit(benchmark::kMicrosecond);
} // namespace
