#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class UiImage;
}

namespace game
{

/// Fades in the UI image on its own object during the approach of a manual-landing level, on real time so
/// that it keeps going while the game slows down; elsewhere the image stays clear.
class FadeInForLanding : public engine::ComponentOf<FadeInForLanding>
{
public:
    /// Alpha gained per second of real time.
    float FadeInSpeed = 1.0f;
    /// The alpha at which the fade-in stops, 0 to 1.
    float MaxAlpha = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float m_DesiredAlpha = 0.0f;
    engine::Ref<engine::UiImage> m_Image;
};

} // namespace game
