#include "game/mission/MenuCommands.h"

#include "game/mission/EventDirector.h"

#include <algorithm>
#include <array>

namespace game
{
namespace
{
constexpr std::array<MenuCommand, 11> kMenuCommands{{
    {"OnStartNewGame", &EventDirector::OnStartNewGame},
    {"MoveToNextPlanet", &EventDirector::MoveToNextPlanet},
    {"MoveToPrevPlanet", &EventDirector::MoveToPrevPlanet},
    {"OnToggleMusic", &EventDirector::OnToggleMusic},
    {"CloseRetryProposal", &EventDirector::CloseRetryProposal},
    {"StartShowingRewardedVideo", &EventDirector::StartShowingRewardedVideo},
    {"CloseClosingScreen", &EventDirector::CloseClosingScreen},
    {"ReplayFirstMission", &EventDirector::ReplayFirstMission},
    {"PauseFlight", &EventDirector::PauseFlight},
    {"ResumeFlight", &EventDirector::ResumeFlight},
    {"LeaveFlightForMenu", &EventDirector::LeaveFlightForMenu},
}};
} // namespace

std::span<const MenuCommand> MenuCommands()
{
    return kMenuCommands;
}

const MenuCommand* FindMenuCommand(std::string_view name)
{
    const auto found = std::find_if(kMenuCommands.begin(), kMenuCommands.end(),
                                    [name](const MenuCommand& command) { return command.name == name; });
    return found == kMenuCommands.end() ? nullptr : &*found;
}

} // namespace game
