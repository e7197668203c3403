#include "game/camera/CameraSettingsPerAspect.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/camera/TransmissionErrorEffect.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <string>

namespace game
{

void CameraSettingsPerAspect::OnCreate()
{
    m_Follower = GetComponent<LanderFollowingCamera>();
    m_Camera = GetComponent<engine::Camera>();
    SetCameraParameters(m_DesiredZoomFactor);
}

void CameraSettingsPerAspect::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    float zoom = 0.0f;
    if (levels && levels->ApproachingPlanet)
        zoom = std::min(1.0f, m_DesiredZoomFactor + levels->UnscaledDeltaTime() * ZoomInSpeed);
    m_DesiredZoomFactor = zoom;
    SetCameraParameters(zoom);
    SwitchTransmissionError();
}

void CameraSettingsPerAspect::SetCameraParameters(float zoomValue)
{
    const engine::InputState& input = GetEngine().Input();
    const int width = input.ScreenWidth();
    const int height = input.ScreenHeight();
    if (width == m_UsedWidth && height == m_UsedHeight && m_CurrentZoomFactor == zoomValue)
        return;
    m_UsedWidth = width;
    m_UsedHeight = height;
    m_CurrentZoomFactor = zoomValue;
    if (height <= 0)
        return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (std::size_t row = 0; row < MaxScreenAspects.size(); ++row)
    {
        if (aspect >= MaxScreenAspects[row])
            continue;
        if (!RowIsComplete(row))
            return;
        const float z = zoomValue;
        if (LanderFollowingCamera* follower = m_Follower.Get())
            follower->MinimumCameraHeight =
                (1.0f - z) * MinimumCameraHeights[row] + z * ZoomedMinimumCameraHeights[row];
        if (MaterialToDistort)
            MaterialToDistort->SetFloat(DistortionName, z * ZoomedCameraDistortions[row]);
        // Quadratic in the zoom, so the view narrows slowly at first.
        if (engine::Camera* camera = m_Camera.Get())
            camera->FieldOfView = (1.0f - z * z) * CameraFovs[row] + z * z * ZoomedCameraFovs[row];
        return;
    }
}

bool CameraSettingsPerAspect::RowIsComplete(std::size_t row) const
{
    for (const std::vector<float>* column : {&MinimumCameraHeights, &CameraFovs, &ZoomedMinimumCameraHeights,
                                             &ZoomedCameraFovs, &ZoomedCameraDistortions})
        if (column->size() <= row)
        {
            engine::Log::Error("Camera aspect table: row " + std::to_string(row) + " lacks a value");
            return false;
        }
    return true;
}

void CameraSettingsPerAspect::SwitchTransmissionError()
{
    if (m_TransmissionErrorShader.IsEmpty())
        m_TransmissionErrorShader = GetComponent<TransmissionErrorEffect>();
    TransmissionErrorEffect* effect = m_TransmissionErrorShader.Get();
    const LevelManager* levels = LevelManager::Instance();
    if (!effect || !levels)
        return;
    const bool wanted = levels->CurrentLevel().IsTransmissionError;
    if (effect->Enabled() != wanted)
        effect->SetEnabled(wanted);
}

} // namespace game
