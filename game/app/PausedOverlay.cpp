#include "game/app/PausedOverlay.h"

#include "engine/ui/UiDrawList.h"
#include "game/hud/TranslationManager.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game
{
namespace
{
constexpr const char* kTitle = "PAUSED";
constexpr const char* kHowToResume = "Tap or press a key to go on";

std::string Translated(const char* text)
{
    if (const TranslationManager* translation = TranslationManager::Instance())
        return std::string(translation->Translate(text));
    return text;
}

void AddLine(engine::UiDrawList& list, engine::Text& text, const engine::UiRect& rect, float scale, int order)
{
    if (std::optional<engine::UiDrawItem> item = text.MakeDrawItem(rect, {scale, scale}, scale))
    {
        item->order = order;
        list.Add(std::move(*item));
    }
}
} // namespace

PausedOverlay::PausedOverlay()
{
    for (engine::Text* text : {&m_Title, &m_HowToResume})
        text->SetAlignment({engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle});
    m_Title.SetFontSize(96.0f);
    m_HowToResume.SetFontSize(44.0f);
}

void PausedOverlay::AddTo(engine::UiDrawList& list, int screenWidth, int screenHeight)
{
    const float width = static_cast<float>(std::max(1, screenWidth));
    const float height = static_cast<float>(std::max(1, screenHeight));
    // Sized as the menu's canvas would size it: by the smaller of the screen's sides against a phone's.
    const float scale = std::min(width / 1080.0f, height / 1080.0f);
    int order = std::numeric_limits<int>::max() - 3;
    list.Add({0.0f, 0.0f, width, height, nullptr, {0.0f, 0.0f, 0.0f, 0.6f}, order++, 0.0f, {}});
    m_Title.SetText(Translated(kTitle));
    m_HowToResume.SetText(Translated(kHowToResume));
    AddLine(list, m_Title, {0.0f, height * 0.5f, width, 260.0f * scale}, scale, order++);
    AddLine(list, m_HowToResume, {0.0f, height * 0.5f - 140.0f * scale, width, 120.0f * scale}, scale, order);
}

} // namespace game
