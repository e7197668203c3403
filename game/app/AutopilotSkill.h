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
};

/// The skill named on the command line ("expert" or "novice"), or nothing for any other name.
std::optional<AutopilotSkill> AutopilotSkillFromName(std::string_view name);

} // namespace game
