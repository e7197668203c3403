#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"
#include "support/DiscPicture.h"
#include "support/GameWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace world_test
{

/// The main scene with a test's own world pieces added, and the lander put where a test wants it. On a
/// menu load the game stands still (time scale 0) while the world's frame hooks keep running, so a test
/// moves the lander by hand and each frame sees exactly that height.
class WorldPlay
{
public:
    explicit WorldPlay(std::function<void(engine::Engine&)> pieces,
                       std::vector<game::LevelSettings> levels = support::MakeLevels(3))
        : m_World(
              support::GameWorld::Options().WithLevels(std::move(levels)).WithExtraObjects(std::move(pieces)))
    {
    }

    engine::Engine& Engine() { return m_World.Engine(); }
    support::GameWorld& World() { return m_World; }
    game::LanderController& Lander() { return *game::LanderController::Instance(); }

    /// A menu load of the first level: nothing falls.
    void OpenMenu() { m_World.LoadMainScene(); }
    /// A play load of a level: game time runs.
    void Play(int levelIndex = 0) { m_World.StartPlayOn(levelIndex); }

    /// Puts the lander at a height, at rest, for the next frame.
    void PutLander(float height, float x = 0.0f)
    {
        Lander().Owner().GetTransform().SetPosition({x, height, 0.0f});
        if (auto* body = Lander().Owner().GetComponent<engine::Rigidbody>())
            body->SetVelocity({});
    }
    void Step() { m_World.Runner().Step(); }
    /// Runs frames until this much game time has passed, holding the lander at a height.
    void HoldLanderFor(double gameSeconds, float height)
    {
        const double until = Engine().GetTime().GameTime() + gameSeconds;
        while (Engine().GetTime().GameTime() < until)
        {
            PutLander(height);
            Step();
        }
    }

private:
    support::GameWorld m_World;
};

/// A sprite of a plain disc, for test templates.
inline void AddDiscSprite(engine::GameObject& object, int diameter = 32, float pixelsPerUnit = 16.0f)
{
    object.AddComponent<engine::SpriteRenderer>().Sprite =
        engine::Sprite::FromImage(support::DiscPicture(diameter, {0.6f, 0.5f, 0.4f, 1.0f}), pixelsPerUnit);
}

} // namespace world_test
