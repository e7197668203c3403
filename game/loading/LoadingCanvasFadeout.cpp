#include "game/loading/LoadingCanvasFadeout.h"

#include "engine/runtime/Engine.h"
#include "game/loading/LoadingSceneController.h"

#include <algorithm>

namespace game
{

void LoadingCanvasFadeout::OnLoadingStageChanged(LoadingSceneStage newStage)
{
    if (newStage == LoadingSceneStage::FadingOut)
        SetEnabled(true);
}

float LoadingCanvasFadeout::LogoAlpha(float progress)
{
    return std::clamp(1.5f - progress, 0.0f, 1.0f);
}

float LoadingCanvasFadeout::BackgroundAlpha(float progress)
{
    return std::clamp(3.5f - 1.5f * progress, 0.0f, 1.0f);
}

void LoadingCanvasFadeout::OnFirstFrame()
{
    m_LogoImage = LogoImageToControl ? LogoImageToControl->GetComponent<engine::UiImage>() : nullptr;
    m_BackgroundImage =
        BackgroundImageToControl ? BackgroundImageToControl->GetComponent<engine::UiImage>() : nullptr;
    m_Started = true;
}

void LoadingCanvasFadeout::OnFrame()
{
    if (!m_Started)
        return;
    m_Progress += FadeOutSpeed * GetEngine().GetTime().UnscaledDeltaTime();
    const float backgroundAlpha = BackgroundAlpha(m_Progress);
    SetAlpha(m_LogoImage.Get(), LogoAlpha(m_Progress));
    SetAlpha(m_BackgroundImage.Get(), backgroundAlpha);
    if (backgroundAlpha >= kInvisibleAlpha)
        return;
    if (LoadingSceneController* controller = LoadingSceneController::Instance())
        controller->ChangeStageWithNotification(LoadingSceneStage::Complete);
    SetEnabled(false);
    m_Started = false;
}

void LoadingCanvasFadeout::SetAlpha(engine::UiImage* image, float alpha)
{
    if (!image)
        return;
    engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

} // namespace game
