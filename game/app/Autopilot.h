#pragma once

#include "game/app/AutopilotDescent.h"
#include "game/app/AutopilotSkill.h"
#include "game/app/ExpertPlanner.h"
#include "game/app/NovicePilot.h"
#include "game/app/TapperPilot.h"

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
/// to the game, with errors drawn from the seed; the tapper and the idle pilot are the two ways of not
/// reading the flight at all. The closing screen after the last mission is read for a few seconds before
/// the pilot goes back to the menu.
class Autopilot
{
public:
    /// Real seconds the pilot reads the closing screen before it leaves it for the menu.
    static constexpr double ClosingScreenSeconds = 5.0;

    /// The seed draws the novice's errors and the tapper's rhythm; the expert has none.
    explicit Autopilot(AutopilotSkill skill = AutopilotSkill::Expert, std::uint64_t seed = 1);

    /// Decides this frame's input; call before each frame.
    void Update(engine::Engine& engine);

private:
    void HandleMenu(engine::Engine& engine);
    void Fly(engine::Engine& engine);
    bool ExpertEngineHeld(engine::Engine& engine, const DescentReading& reading);

    AutopilotSkill m_Skill;
    NovicePilot m_Novice;
    TapperPilot m_Tapper;
    ExpertPlanner m_Planner;
    bool m_Flying = false;
    double m_MenuSeenAt = -1.0;
};

} // namespace game
