#pragma once

namespace engine
{
class Engine;
}

namespace game
{

/// A built-in pilot for headless runs: from the menu it starts the current level, then flies the lander
/// down with the engine and tries to land, attempt after attempt. It acts like a player: through the
/// menu commands and the Space key only.
class Autopilot
{
public:
    /// Decides this frame's input; call before each frame.
    void Update(engine::Engine& engine);

private:
    void HandleMenu(engine::Engine& engine);
    void Fly(engine::Engine& engine);

    double m_MenuSeenAt = -1.0;
};

} // namespace game
