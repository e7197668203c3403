#include "game/hud/FitTextToScreen.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/TextFit.h"

#include <algorithm>

namespace game
{
namespace
{
// A fitted line keeps this share of the width it may take, clear of the screen's edges.
constexpr float kWidthShare = 0.94f;
} // namespace

void FitTextToScreen::OnFirstFrame()
{
    if (const engine::Text* text = GetComponent<engine::Text>())
        m_AuthoredSize = text->FontSize();
}

void FitTextToScreen::OnFrame()
{
    engine::Text* text = GetComponent<engine::Text>();
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    if (!text || !rect || !canvas)
        return;
    const engine::UiRect& area = rect->ScreenRect();
    // Not laid out yet: the first frame comes before the first UI pass.
    if (!(area.width > 0.0f))
        return;
    const int screenWidth = GetEngine().Input().ScreenWidth();
    // The text is measured only when it, the screen or the layout changes: measuring draws it.
    if (screenWidth == m_FittedScreenWidth && area.width == m_FittedRectWidth &&
        text->GetText() == m_FittedText)
        return;
    const float left = std::max(area.x, 0.0f);
    const float right = std::min(area.x + area.width, static_cast<float>(screenWidth));
    const float room = std::min(right - area.x - area.width * 0.5f, area.x + area.width * 0.5f - left) * 2.0f;
    text->SetFontSize(ShrinkToWidth(*engine::Font::Default(), text->GetText(), m_AuthoredSize,
                                    canvas->ScaleFactor(), room * kWidthShare));
    m_FittedText = text->GetText();
    m_FittedScreenWidth = screenWidth;
    m_FittedRectWidth = area.width;
}

} // namespace game
