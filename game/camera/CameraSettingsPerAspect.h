#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace game
{

class LanderFollowingCamera;
class TransmissionErrorEffect;

/// Fits the game camera to the screen's shape: picks the row of the aspect table for the screen's width
/// over height and from it sets the field of view, the follower's lowest height and the lens strength.
/// During the approach it zooms in on real time; it also switches the transmission-error picture on for
/// the levels that have it.
class CameraSettingsPerAspect : public engine::ComponentOf<CameraSettingsPerAspect>
{
public:
    /// Row i applies when width / height is strictly below entry i; the entries ascend.
    std::vector<float> MaxScreenAspects;
    std::vector<float> MinimumCameraHeights;
    std::vector<float> CameraFovs;
    std::vector<float> ZoomedMinimumCameraHeights;
    std::vector<float> ZoomedCameraFovs;
    std::vector<float> ZoomedCameraDistortions;
    /// The material whose "_Distortion" the zoom sets.
    std::shared_ptr<engine::Material> MaterialToDistort;
    /// Zoom per second of real time: 0 to 1 in half a second.
    float ZoomInSpeed = 2.0f;

    static constexpr const char* DistortionName = "_Distortion";

    float CurrentZoomFactor() const { return m_CurrentZoomFactor; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SetCameraParameters(float zoomValue);
    // A table shorter in some column than its bounds is broken scene data: that row changes nothing.
    bool RowIsComplete(std::size_t row) const;
    void SwitchTransmissionError();

    engine::Ref<LanderFollowingCamera> m_Follower;
    engine::Ref<TransmissionErrorEffect> m_TransmissionErrorShader;
    engine::Ref<engine::Camera> m_Camera;
    int m_UsedWidth = -1;
    int m_UsedHeight = -1;
    float m_DesiredZoomFactor = 0.0f;
    float m_CurrentZoomFactor = 0.0f;
};

} // namespace game
