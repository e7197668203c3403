#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/loading/ILoaderInitializable.h"

namespace game
{

/// Fades the loading canvas out once the main scene is active: first the logo, then the background,
/// in real time. When the background is gone it completes the loading sequence, which removes the
/// controller's object with this component. Starts disabled; the FadingOut stage enables it.
class LoadingCanvasFadeout final : public engine::ComponentOf<LoadingCanvasFadeout>,
                                   public ILoaderInitializable
{
public:
    /// The object carrying the logo image.
    engine::Ref<engine::GameObject> LogoImageToControl;
    /// The object carrying the background image.
    engine::Ref<engine::GameObject> BackgroundImageToControl;
    /// Fade progress units per second of real time.
    float FadeOutSpeed = 2.0f;

    void OnLoadingStageChanged(LoadingSceneStage newStage) override;

    float Progress() const { return m_Progress; }

    /// The logo's opacity at a fade progress: whole up to 0.5, gone from 1.5.
    static float LogoAlpha(float progress);
    /// The background's opacity at a fade progress: whole up to about 1.667, gone from about 2.333.
    static float BackgroundAlpha(float progress);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // Below this the background no longer shows and the sequence ends.
    static constexpr float kInvisibleAlpha = 0.001f;

    static void SetAlpha(engine::UiImage* image, float alpha);

    engine::Ref<engine::UiImage> m_LogoImage;
    engine::Ref<engine::UiImage> m_BackgroundImage;
    float m_Progress = 0.0f;
    bool m_Started = false;
};

} // namespace game
