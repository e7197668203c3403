#include "game/app/PausedOverlay.h"

#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"
#include "game/hud/TextFit.h"
#include "game/hud/TranslationManager.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game
{
namespace
{
constexpr float kTitleSize = 96.0f;
constexpr float kHowToResumeSize = 44.0f;
// A line keeps this share of the screen's width, so it never touches the edges.
constexpr float kWidthShare = 0.92f;

std::string Translated(std::string_view text)
{
    if (const TranslationManager* translation = TranslationManager::Instance())
        return std::string(translation->Translate(text));
    return std::string(text);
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

PausedOverlay::PausedOverlay(Translation translation)
    : m_Translation(translation ? std::move(translation) : Translation(Translated))
{
    for (engine::Text* text : {&m_Title, &m_HowToResume})
        text->SetAlignment({engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle});
}

void PausedOverlay::Fit(engine::Text& text, const std::string& words, float fontSize, float scale,
                        float width)
{
    FittedText fitted = FitToWidth(*engine::Font::Default(), words, fontSize, scale, width * kWidthShare);
    text.SetText(std::move(fitted.text));
    text.SetFontSize(fitted.fontSize);
}

void PausedOverlay::AddTo(engine::UiDrawList& list, int screenWidth, int screenHeight)
{
    const float width = static_cast<float>(std::max(1, screenWidth));
    const float height = static_cast<float>(std::max(1, screenHeight));
    // Sized as the menu's canvas would size it: by the smaller of the screen's sides against a phone's.
    const float scale = std::min(width / 1080.0f, height / 1080.0f);
    // Measuring draws the text, so it is done again only when the screen or the words change.
    std::string title = m_Translation(Title);
    std::string howToResume = m_Translation(HowToResume);
    if (screenWidth != m_FittedWidth || screenHeight != m_FittedHeight || title != m_FittedTitle ||
        howToResume != m_FittedHowToResume)
    {
        Fit(m_Title, title, kTitleSize, scale, width);
        Fit(m_HowToResume, howToResume, kHowToResumeSize, scale, width);
        m_FittedWidth = screenWidth;
        m_FittedHeight = screenHeight;
        m_FittedTitle = std::move(title);
        m_FittedHowToResume = std::move(howToResume);
    }
    int order = std::numeric_limits<int>::max() - 3;
    list.Add({0.0f, 0.0f, width, height, nullptr, {0.0f, 0.0f, 0.0f, 0.6f}, order++, 0.0f, {}});
    AddLine(list, m_Title, {0.0f, height * 0.5f, width, 260.0f * scale}, scale, order++);
    AddLine(list, m_HowToResume, {0.0f, height * 0.5f - 160.0f * scale, width, 120.0f * scale}, scale, order);
}

} // namespace game
