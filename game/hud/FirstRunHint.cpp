#include "game/hud/FirstRunHint.h"

#include "engine/ui/Text.h"
#include "game/lander/InputHandler.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

namespace game
{

void FirstRunHint::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void FirstRunHint::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!text || !levels)
        return;
    const InputHandler* input = InputHandler::Instance();
    m_Fired = m_Fired || (input && input->InputIsPressed() && !levels->IsShowingMenu);
    const bool firstRun = levels->MaxUnlockedLevel == 1 && levels->RetriesAfterLastSuccess() == 0 &&
                          !levels->LastLandingUnlockedNewLevel() && !levels->ShowRestartProposal();
    // Gone by the approach, so that it never stands where the lander comes down.
    const LanderController* lander = LanderController::Instance();
    const bool ended = lander && (lander->IsLanded || lander->IsDestroyed);
    const bool shown = firstRun && !m_Fired && !levels->ApproachingPlanet && !ended;
    if (text->Enabled() != shown)
        text->SetEnabled(shown);
}

} // namespace game
