#include "game/camera/FisheyeEffect.h"

#include "game/camera/CameraSettingsPerAspect.h"
#include "game/camera/TransmissionErrorEffect.h"

namespace game
{

bool FisheyeEffect::ChangesPicture() const
{
    return PassMaterial &&
           (PassMaterial->GetFloat(CameraSettingsPerAspect::DistortionName) != 0.0f || IsDisturbed());
}

float FisheyeEffect::SceneScaleFor(int width, int height) const
{
    if (IsDisturbed() && DisturbedSceneScale > 0.0f)
        return ScaleForDensity(DisturbedSceneScale, DisturbedDoubleDensitySceneScale, width, height);
    return FullScreenPass::SceneScaleFor(width, height);
}

bool FisheyeEffect::IsDisturbed() const
{
    return PassMaterial && PassMaterial->GetFloat(TransmissionErrorEffect::InterferenceName) != 0.0f;
}

} // namespace game
