#include "game/hud/RetryProposalText.h"

#include "engine/ui/Text.h"
#include "game/hud/TranslationManager.h"
#include "game/mission/LevelManager.h"

namespace game
{

std::string RetryProposalText::Compose(std::string_view translatedTemplate, int percentage)
{
    std::string line(translatedTemplate);
    constexpr std::string_view kSlot = "{0}";
    if (const std::size_t at = line.find(kSlot); at != std::string::npos)
        line.replace(at, kSlot.size(), std::to_string(percentage));
    return line;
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
