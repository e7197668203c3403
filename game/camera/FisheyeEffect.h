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
    bool ChangesPicture() const override;
};

} // namespace game
