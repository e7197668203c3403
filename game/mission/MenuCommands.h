#pragma once

#include <span>
#include <string_view>

namespace game
{

class EventDirector;

/// A menu command: the name that the main scene's buttons and the run script use, and the director's
/// operation it runs.
struct MenuCommand
{
    std::string_view name;
    void (EventDirector::*action)();
};

/// Every menu command: the one table behind the director, the scene's buttons and the run script.
std::span<const MenuCommand> MenuCommands();

/// The command of this name, or nullptr when there is none.
const MenuCommand* FindMenuCommand(std::string_view name);

} // namespace game
