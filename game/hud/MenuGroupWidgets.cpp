#include "game/hud/MenuGroupWidgets.h"

#include "engine/core/GameObject.h"
#include "game/mission/LevelManager.h"

#include <cstddef>

namespace game
{
namespace
{
void ShowOnlyChild(engine::GameObject& parent, int shown)
{
    const auto& children = parent.Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->SetActive(static_cast<int>(i) == shown);
}
} // namespace

void ChildrenEnablerForMenu::OnFrame()
{
    if (const LevelManager* levels = Levels())
        SetChildrenActive(Owner(), levels->IsShowingMenu);
}

void ChildrenEnablerForFlight::OnFrame()
{
    if (const LevelManager* levels = Levels())
        SetChildrenActive(Owner(), !levels->IsShowingMenu && !levels->ShowRestartProposal() &&
                                       !levels->FlightPaused());
}

void EnableChildrenForFlightPause::OnFrame()
{
    if (const LevelManager* levels = Levels())
        SetChildrenActive(Owner(), levels->FlightPaused());
}

void EnableChildrenForRetryProposal::OnFrame()
{
    if (const LevelManager* levels = Levels())
        SetChildrenActive(Owner(), levels->ShowRestartProposal());
}

void EnableChildrenForClosingScreen::OnFrame()
{
    const LevelManager* levels = Levels();
    if (!levels)
        return;
    const bool shown = levels->ShowClosingScreen();
    SetChildrenActive(Owner(), shown);
    if (engine::GameObject* covered = Covered.Get())
        SetActiveIfChanged(*covered, !shown);
}

int MannedSpriteController::ChildForDescription(const std::string& description)
{
    if (description == "Unmanned")
        return 1;
    if (description == "Flyby")
        return 2;
    return 0;
}

void MannedSpriteController::OnFirstFrame()
{
    if (const LevelSettings* level = CurrentLevel())
        ShowOnlyChild(Owner(), ChildForDescription(level->MannedDescription));
}

void CountrySpriteController::OnFirstFrame()
{
    if (const LevelSettings* level = CurrentLevel())
        ShowOnlyChild(Owner(), level->NationIndex);
}

} // namespace game
