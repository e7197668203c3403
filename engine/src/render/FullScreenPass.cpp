#include "engine/render/FullScreenPass.h"

#include "engine/render/PictureLibrary.h"

namespace engine
{

float FullScreenPass::SceneScaleFor(int width, int height) const
{
    if (DoubleDensitySceneScale > 0.0f && PictureDensityForScreen(width, height) > 1)
        return DoubleDensitySceneScale;
    return SceneScale;
}

} // namespace engine
