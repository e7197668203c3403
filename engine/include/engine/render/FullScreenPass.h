#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine
{

/// On a camera's object: after the camera has drawn the scene, the picture is drawn again through this
/// material over the whole screen; the picture arrives in the material's main texture ("_MainTex").
/// Several passes on one camera chain in the order they were added. A disabled pass, or one without a
/// material, is skipped.
class FullScreenPass : public ComponentOf<FullScreenPass>
{
public:
    std::shared_ptr<Material> PassMaterial;
};

} // namespace engine
