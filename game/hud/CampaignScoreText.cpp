#include "game/hud/CampaignScoreText.h"

#include "engine/ui/Text.h"
#include "game/hud/TextTemplate.h"
#include "game/hud/TranslationManager.h"
#include "game/mission/LevelManager.h"

namespace game
{

std::string CampaignScoreText::Compose(std::string_view translatedTemplate, long long score)
{
    return FillTemplateSlot(translatedTemplate, std::to_string(score));
}

void CampaignScoreText::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void CampaignScoreText::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = LevelManager::Instance();
    // The stored scores are read only while the screen is up; they do not change behind the menu.
    if (!text || !levels || !levels->ShowClosingScreen())
        return;
    const TranslationManager* translation = TranslationManager::Instance();
    const std::string_view words = translation ? translation->Translate(Template) : Template;
    std::string line = Compose(words, levels->CampaignScore());
    if (line != text->GetText())
        text->SetText(std::move(line));
}

} // namespace game
