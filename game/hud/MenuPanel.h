#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game
{

/// Shows the menu's buttons while the menu is up and the retry proposal's while it is offered; the
/// level-switch buttons only where there is a level to switch to.
class MenuPanel : public engine::ComponentOf<MenuPanel>
{
public:
    engine::Ref<engine::GameObject> MenuGroup;
    engine::Ref<engine::GameObject> ProposalGroup;
    engine::Ref<engine::GameObject> PreviousButton;
    engine::Ref<engine::GameObject> NextButton;

protected:
    void OnFrame() override;
};

} // namespace game
