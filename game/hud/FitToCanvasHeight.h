#pragma once

#include "engine/core/Component.h"

namespace game
{

/// Scales its element so that its rectangle, laid out for a fixed height, spans the whole height of its
/// canvas on every screen shape: the floating texts place themselves in a 540-unit-high frame.
class FitToCanvasHeight : public engine::ComponentOf<FitToCanvasHeight>
{
protected:
    void OnFrame() override;
};

} // namespace game
