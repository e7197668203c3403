#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine
{

/// On a camera's object: after the camera has drawn the scene, the picture is drawn again through this
/// material over the whole screen; the picture arrives in the material's main texture ("_MainTex").
/// Several passes on one camera chain in the order they were added. A disabled pass, one without a
/// material, or one that says it would not change the picture, is skipped.
class FullScreenPass : public ComponentOf<FullScreenPass>
{
public:
    std::shared_ptr<Material> PassMaterial;
    /// Fraction of the screen's size at which the camera draws the scene for this pass, (0, 1]; the pass
    /// scales it up. A soft full-screen effect hides the lower detail and saves most of the scene's cost.
    float SceneScale = 1.0f;
    /// The same on a screen of double density (PictureDensityForScreen), whose finer pixels hide a lower
    /// detail better still; 0 keeps SceneScale.
    float DoubleDensitySceneScale = 0.0f;
    /// Whether the material draws the camera's background itself, under the scene where the scene's
    /// alpha leaves it uncovered: the camera then draws no background queue into the picture, which starts
    /// transparent. Read for the first pass of a camera that clears to a colour.
    bool DrawsBackground = false;

    /// The share of an output of that many pixels at which the scene is drawn.
    virtual float SceneScaleFor(int width, int height) const;

    /// Whether drawing through the material changes the picture at its current settings; a pass that
    /// would only copy it says false and costs nothing.
    virtual bool ChangesPicture() const { return true; }

protected:
    /// The scale for a screen of that many pixels: doubleDensityScale on a double-density one, unless 0.
    static float ScaleForDensity(float scale, float doubleDensityScale, int width, int height);
};

} // namespace engine
