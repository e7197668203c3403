#include "game/hud/NumberLineText.h"

#include "engine/ui/Text.h"
#include "game/hud/TextTemplate.h"
#include "game/hud/TranslationManager.h"
#include "game/mission/LevelManager.h"

#include <string>

namespace game
{

void NumberLineText::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void NumberLineText::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!text || !levels || !Number)
        return;
    const std::optional<long long> number = Number(*levels);
    if (!number)
        return;
    const TranslationManager* translation = TranslationManager::Instance();
    const std::string_view words = translation ? translation->Translate(Template) : Template;
    std::string line = FillTemplateSlot(words, std::to_string(*number));
    if (line != text->GetText())
        text->SetText(std::move(line));
}

} // namespace game
