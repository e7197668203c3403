#include "engine/render/FullScreenPass.h"

#include "engine/render/PictureLibrary.h"

namespace engine
{

float FullScreenPass::SceneScaleFor(int width, int height) const
{
    return ScaleForDensity(SceneScale, DoubleDensitySceneScale, width, height);
}

float FullScreenPass::ScaleForDensity(float scale, float doubleDensityScale, int width, int height)
{
    if (doubleDensityScale > 0.0f && PictureDensityForScreen(width, height) > 1)
        return doubleDensityScale;
    return scale;
}

} // namespace engine
