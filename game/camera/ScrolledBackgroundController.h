#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game
{

/// A wide backdrop layer that looks the same when shifted by half its width: it drifts with a share of
/// the lander's sideways speed and leaps right by half its width once the camera is a quarter of its
/// width right of its centre, so the view never reaches its end.
class ScrolledBackgroundController : public engine::ComponentOf<ScrolledBackgroundController>
{
public:
    /// Share of the lander's horizontal velocity the layer moves by; 0 switches the drift off.
    float ExtraSpeedFromLander = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnFixedStep() override;

private:
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    engine::Ref<engine::Camera> m_MainCamera;
};

} // namespace game
