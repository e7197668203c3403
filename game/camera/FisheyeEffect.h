#pragma once

#include "engine/render/FullScreenPass.h"

namespace game
{

/// The camera's full-screen pass: each rendered frame is drawn to the screen through its material (the
/// pass's PassMaterial stands for the lens material), which bends the picture by "_Distortion" and
/// disturbs it by "_Interference". With both at 0 the pass would only copy, so the renderer draws
/// straight to the screen instead.
class FisheyeEffect : public engine::ComponentOf<FisheyeEffect, engine::FullScreenPass>
{
public:
    /// The scene's share of the screen while the picture is disturbed, whose noise and scan lines hide
    /// more of its detail than the lens alone does; 0 keeps SceneScale (and DoubleDensitySceneScale).
    float DisturbedSceneScale = 0.0f;
    float DisturbedDoubleDensitySceneScale = 0.0f;

    bool ChangesPicture() const override;
    float SceneScaleFor(int width, int height) const override;

private:
    bool IsDisturbed() const;
};

} // namespace game
