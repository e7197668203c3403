#include "game/hud/MenuPanel.h"

#include "engine/core/GameObject.h"
#include "game/mission/LevelManager.h"

namespace game
{
namespace
{
void Show(const engine::Ref<engine::GameObject>& object, bool visible)
{
    if (engine::GameObject* target = object.Get())
        target->SetActive(visible);
}
} // namespace

void MenuPanel::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    if (!levels)
        return;
    const bool proposal = levels->ShowRestartProposal();
    const bool menu = levels->IsShowingMenu && !proposal;
    Show(MenuGroup, menu);
    Show(ProposalGroup, proposal);
    Show(PreviousButton, levels->CurrentLevelIndex() > 0);
    Show(NextButton, levels->LevelNumber() < levels->MaxUnlockedLevel);
}

} // namespace game
