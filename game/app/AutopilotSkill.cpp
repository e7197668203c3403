#include "game/app/AutopilotSkill.h"

namespace game
{

std::optional<AutopilotSkill> AutopilotSkillFromName(std::string_view name)
{
    if (name == "expert")
        return AutopilotSkill::Expert;
    if (name == "novice")
        return AutopilotSkill::Novice;
    if (name == "none")
        return AutopilotSkill::None;
    if (name == "tapper")
        return AutopilotSkill::Tapper;
    return std::nullopt;
}

} // namespace game
