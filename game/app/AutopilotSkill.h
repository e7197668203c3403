#pragma once

#include <optional>
#include <string_view>

namespace game
{

/// How well the built-in pilot flies.
enum class AutopilotSkill
{
    /// Plans every descent exactly: it lands whatever the level.
    Expert,
    /// Flies as a person new to the game: late reactions, misjudged heights and speeds, nervous taps.
    Novice,
    /// Never touches the engine: what doing nothing gives.
    None,
    /// Taps the engine for 0.8 s every 3 s whatever happens, from a phase drawn from the seed: a player
    /// who follows a hint without reading the flight.
    Tapper,
};

/// The skill named on the command line ("none", "tapper", "novice" or "expert"), or nothing for any other
/// name.
std::optional<AutopilotSkill> AutopilotSkillFromName(std::string_view name);

} // namespace game
