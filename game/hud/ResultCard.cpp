#include "game/hud/ResultCard.h"

#include "engine/ui/Text.h"
#include "game/hud/HudPalette.h"
#include "game/hud/TextTemplate.h"
#include "game/hud/TranslationManager.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <cstdio>

namespace game
{
namespace
{
std::string OneDecimal(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// A line with the speed in "{0}" and the limit in "{1}".
std::string SpeedLine(std::string_view words, float speed, float limit)
{
    std::string line = FillTemplateSlot(words, OneDecimal(speed));
    constexpr std::string_view kLimitSlot = "{1}";
    if (const std::size_t at = line.find(kLimitSlot); at != std::string::npos)
        line.replace(at, kLimitSlot.size(), OneDecimal(limit));
    return line;
}

bool IsSuccess(AttemptEndCause cause)
{
    return cause == AttemptEndCause::Touchdown || cause == AttemptEndCause::Flyby;
}
} // namespace

std::string ResultCard::Line(const AttemptEnd& end, float limit,
                             const std::function<std::string_view(std::string_view)>& translate)
{
    switch (end.cause)
    {
    case AttemptEndCause::Touchdown:
        return SpeedLine(translate("Touchdown {0} m/s, limit {1}"), end.speed, limit);
    case AttemptEndCause::PadTooFast:
        return SpeedLine(translate("Hit the pad at {0} m/s, limit {1}"), end.speed, limit);
    case AttemptEndCause::Flyby:
        return std::string(translate("Flyby complete"));
    case AttemptEndCause::Ground:
        return std::string(translate("Missed the pad"));
    case AttemptEndCause::Obstacle:
        return std::string(translate("Hit a rock"));
    case AttemptEndCause::LeftLevel:
        return std::string(translate("Left the mission area"));
    case AttemptEndCause::None:
        break;
    }
    return {};
}

void ResultCard::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (engine::Text* text = m_Text.Get())
        text->SetEnabled(false);
}

void ResultCard::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LanderController* lander = LanderController::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!text || !lander || !levels)
        return;
    const AttemptEnd& end = lander->End();
    if (end.cause == m_ShownCause)
        return;
    m_ShownCause = end.cause;
    const TranslationManager* translation = TranslationManager::Instance();
    text->SetText(Line(end, levels->CurrentLevel().CollisionSpeed,
                       [translation](std::string_view words)
                       { return translation ? translation->Translate(words) : words; }));
    text->SetColor(IsSuccess(end.cause) ? HudPalette::Go : HudPalette::Caution);
    text->SetEnabled(end.cause != AttemptEndCause::None);
}

} // namespace game
