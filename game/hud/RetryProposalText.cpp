#include "game/hud/RetryProposalText.h"

#include "engine/ui/Text.h"
#include "game/hud/TextTemplate.h"
#include "game/hud/TranslationManager.h"
#include "game/mission/LevelManager.h"

namespace game
{

std::string RetryProposalText::Compose(std::string_view translatedTemplate, int percentage)
{
    return FillTemplateSlot(translatedTemplate, std::to_string(percentage));
}

void RetryProposalText::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void RetryProposalText::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!text || !levels)
        return;
    const TranslationManager* translation = TranslationManager::Instance();
    const std::string_view words = translation ? translation->Translate(Template) : Template;
    std::string line = Compose(words, levels->PercentageForRestart());
    if (line != text->GetText())
        text->SetText(std::move(line));
}

} // namespace game
