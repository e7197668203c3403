#include "game/camera/FisheyeEffect.h"

#include "game/camera/CameraSettingsPerAspect.h"
#include "game/camera/TransmissionErrorEffect.h"

namespace game
{

bool FisheyeEffect::ChangesPicture() const
{
    return PassMaterial && (PassMaterial->GetFloat(CameraSettingsPerAspect::DistortionName) != 0.0f ||
                            PassMaterial->GetFloat(TransmissionErrorEffect::InterferenceName) != 0.0f);
}

} // namespace game
