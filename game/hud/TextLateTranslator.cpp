#include "game/hud/TextLateTranslator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/hud/TranslationManager.h"

#include <string>
#include <string_view>

namespace game
{

void TextLateTranslator::OnFirstFrame()
{
    m_Text = Owner().GetComponent<engine::Text>();
}

void TextLateTranslator::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const TranslationManager* translations = TranslationManager::Instance();
    if (!text || !translations)
        return;
    const std::string_view translated = translations->Translate(text->GetText());
    // Most frames find the text already translated: leave it be rather than copy it onto itself.
    if (translated != text->GetText())
        text->SetText(std::string(translated));
}

} // namespace game
