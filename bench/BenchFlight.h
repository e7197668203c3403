#pragma once

// The flight the benchmarks measure mid-flight: the start of a Moon level raised tenfold, so that the
// lander falls through its obstacle field for minutes, flown by the autopilot.
#include "BenchGame.h"
#include "engine/runtime/Engine.h"
#include "game/app/Autopilot.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

/// Frames flown before measuring: into the attempt, and a few hundred units down, where the field is full.
constexpr int kFramesIntoTheField = 60 * 40;
constexpr double kBenchFrameSeconds = 1.0 / 60.0;

/// A Moon level whose obstacle field is full a few hundred units down, its start raised tenfold.
inline BenchSetup MidFlightSetup()
{
    BenchSetup setup;
    setup.tuningJson = R"({"level_height_modifier": 10})";
    setup.unlockedLevels = 10;
    return setup;
}

/// Whether an attempt is under way: not on the menu, neither landed nor destroyed.
inline bool InFlight()
{
    const game::LevelManager* levels = game::LevelManager::Instance();
    const game::LanderController* lander = game::LanderController::Instance();
    return levels && lander && !levels->IsShowingMenu && !lander->IsLanded && !lander->IsDestroyed;
}

/// One frame of the game with the autopilot's input for it.
inline void FlyFrame(engine::Engine& engine, game::Autopilot& pilot)
{
    pilot.Update(engine);
    engine.RunFrame(kBenchFrameSeconds);
}
