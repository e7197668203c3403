#include "engine/ui/Canvas.h"

#include "engine/core/EngineServices.h"
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const
{
    // A broken reference size would divide by zero; such a canvas keeps one pixel per unit.
    if (!(ReferenceResolution.x > 0.0f) || !(ReferenceResolution.y > 0.0f) || screenWidth < 1 ||
        screenHeight < 1)
        return 1.0f;
    const float match = std::isfinite(MatchWidthOrHeight) ? std::clamp(MatchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float widthLog = std::log2(static_cast<float>(screenWidth) / ReferenceResolution.x);
    const float heightLog = std::log2(static_cast<float>(screenHeight) / ReferenceResolution.y);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

float Canvas::ScaleFactor() const
{
    const InputState& input = *Services().input;
    return ScaleFactor(input.ScreenWidth(), input.ScreenHeight());
}

} // namespace engine
