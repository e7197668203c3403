// Steps the game's main scene headless (no window, no sound) while the autopilot flies: the cost of the
// simulation alone, per frame, with the HUD and without it.
#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "game/app/Autopilot.h"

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
        pilot.Update(engine);
        engine.RunFrame(1.0 / 60.0);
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
} // namespace
