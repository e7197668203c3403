#pragma once

#include "game/app/AutopilotSkill.h"
#include "game/app/NovicePilot.h"

#include <cstdint>

namespace engine
{
class Engine;
}

namespace game
{

/// A built-in pilot for headless runs: from the menu it starts the current level, then flies the lander
/// down with the engine and tries to land, attempt after attempt. It acts like a player: through the
/// menu commands and the Space key only. The expert lands every level; the novice flies as a person new
/// to the game, with errors drawn from the seed.
class Autopilot
{
public:
    /// The seed draws the novice's errors; the expert has none.
    explicit Autopilot(AutopilotSkill skill = AutopilotSkill::Expert, std::uint64_t seed = 1);

    /// Decides this frame's input; call before each frame.
    void Update(engine::Engine& engine);

private:
    void HandleMenu(engine::Engine& engine);
    void Fly(engine::Engine& engine);

    AutopilotSkill m_Skill;
    NovicePilot m_Novice;
    bool m_Flying = false;
    double m_MenuSeenAt = -1.0;
};

} // namespace game
