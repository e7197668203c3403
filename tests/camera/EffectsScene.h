#pragma once

#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <functional>
#include <memory>
#include <vector>

namespace support
{

/// A scene of the level manager, a lander and whatever a test adds, for the effect components. The lander
/// has no rigid body, so it stays where it is and its state (thrusting, speed, losing thrust) is what the
/// test writes. Every frame runs a fixed real duration.
class EffectsScene
{
public:
    /// One frame's real duration: exactly one physics step at time scale 1.
    static constexpr float Step = 0.02f;

    struct Setup
    {
        bool manualLanding = false;
        bool hardcore = false;
        /// No lander at all, for the components that must cope without one.
        bool withoutLander = false;
        /// Adds the test's objects after the lander.
        std::function<void(engine::Engine&)> build;
        /// Reloads as an attempt in play right away; otherwise the scene stays at the menu's load.
        bool play = true;
    };

    explicit EffectsScene(Setup setup)
    {
        m_Engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"});
        std::vector<game::LevelSettings> levels{MakeLevel("Moon", 300.0f)};
        levels[0].ManualLandingPhase = setup.manualLanding;
        levels[0].IsHardcore = setup.hardcore;
        m_Engine->RegisterScene(
            0, "Effects",
            [levels, setup](engine::Engine& engine)
            {
                engine.CreateObject("LevelManager").AddComponent<game::LevelManager>().Levels = levels;
                if (!setup.withoutLander)
                    engine.CreateObject("Lander").AddComponent<game::LanderController>();
                if (setup.build)
                    setup.build(engine);
            });
        m_Engine->LoadSceneAsync(0);
        Frame();
        if (setup.play)
            StartPlay();
    }
    EffectsScene(const EffectsScene&) = delete;
    EffectsScene& operator=(const EffectsScene&) = delete;

    /// Reloads the scene as an attempt in play (the first load is the menu's).
    void StartPlay()
    {
        Levels().RestartCurrentLevel();
        m_Engine->LoadSceneAsync(0);
        Frame();
    }

    void Frame(float seconds = Step) { m_Engine->RunFrame(seconds); }
    void Frames(int count, float seconds = Step)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    /// Holds the game still as the slowdown after a crash does, so the level manager leaves it there.
    void Freeze()
    {
        Levels().SetIsSlowingDownAfterCrash(true);
        m_Engine->GetTime().SetTimeScale(0.0f);
    }

    engine::Engine& Engine() { return *m_Engine; }
    game::LevelManager& Levels() { return *game::LevelManager::Instance(); }
    game::LanderController& Lander() { return *game::LanderController::Instance(); }
    template <class T> T& Find() { return *m_Engine->FindComponent<T>(); }

    /// Makes the lander's engine budget read as running low, or not.
    void SetLosingThrust(bool losing) { Lander().ThrustWarningTime = losing ? 1000.0f : 0.0f; }
    /// Makes the level manager see a free fall, or not.
    void SetFreefall(bool active) { Levels().FreefallMinimumTime = active ? 0.0f : 1000.0f; }

private:
    TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
};

} // namespace support
