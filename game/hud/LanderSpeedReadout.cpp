#include "game/hud/LanderSpeedReadout.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"
#include "game/hud/HudPalette.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"

#include <cmath>
#include <cstdio>

namespace game
{

engine::Color LanderSpeedReadout::ColorFor(float speed, float height, float limit, float warningHeight,
                                           float cautionShare)
{
    if (height >= warningHeight)
        return HudPalette::TextWhite;
    if (speed >= limit)
        return HudPalette::Warning;
    if (speed >= limit * cautionShare)
        return HudPalette::Caution;
    return HudPalette::Go;
}

void LanderSpeedReadout::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    m_Rect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

void LanderSpeedReadout::OnFrame()
{
    engine::Text* text = m_Text.Get();
    engine::RectTransform* rect = m_Rect.Get();
    const LanderController* lander = LanderController::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!text || !rect)
        return;
    const bool flying =
        lander && levels && !levels->IsShowingMenu && !lander->IsLanded && !lander->IsDestroyed;
    if (text->Enabled() != flying)
        text->SetEnabled(flying);
    const engine::Camera* camera = GetEngine().FindComponent<engine::Camera>();
    if (!flying || !camera)
        return;

    const engine::Vec3 position = lander->Owner().GetTransform().Position();
    const float speed = std::fabs(lander->CurrentVelocity);
    char number[32];
    std::snprintf(number, sizeof number, "%.1f m/s", static_cast<double>(speed));
    if (m_Shown != number)
    {
        m_Shown = number;
        text->SetText(m_Shown);
    }
    const float limit = levels->CurrentLevel().CollisionSpeed;
    text->SetColor(ColorFor(speed, position.y, limit, WarningHeight, CautionShare));
    // A short warning as the speed passes the limit near the ground, once per pass.
    const bool tooFast = position.y < WarningHeight && speed >= limit;
    if (tooFast && !m_Warned)
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySound(audio->Settings.SpeedWarning);
    m_Warned = tooFast;

    // The canvas is a fixed number of units high; its width follows the screen's shape.
    const engine::InputState& input = GetEngine().Input();
    const float height = FloatingText::CanvasReferenceHeight;
    const float width = input.ScreenHeight() > 0 ? height * static_cast<float>(input.ScreenWidth()) /
                                                       static_cast<float>(input.ScreenHeight())
                                                 : 0.0f;
    const engine::Vec3 beside =
        camera->WorldToViewportPoint({position.x + SideOffset, position.y, position.z});
    rect->AnchoredPosition = {beside.x * width, beside.y * height};
}

} // namespace game
