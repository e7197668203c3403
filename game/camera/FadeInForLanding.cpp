#include "game/camera/FadeInForLanding.h"

#include "engine/ui/UiImage.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

void FadeInForLanding::OnFirstFrame()
{
    m_Image = GetComponent<engine::UiImage>();
}

void FadeInForLanding::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::UiImage* image = m_Image.Get();
    if (!levels || !image)
        return;
    float alpha = 0.0f;
    if (levels->ApproachingPlanet && levels->CurrentLevel().ManualLandingPhase)
        alpha = std::min(m_DesiredAlpha + levels->UnscaledDeltaTime() * FadeInSpeed, MaxAlpha);
    m_DesiredAlpha = alpha;
    engine::Color color = image->GetColor();
    if (color.a != alpha)
    {
        color.a = alpha;
        image->SetColor(color);
    }
}

} // namespace game
