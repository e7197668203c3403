#include "game/hud/FitToCanvasHeight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game
{

void FitToCanvasHeight::OnFrame()
{
    const engine::RectTransform* own = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = Owner().GetComponentInParent<engine::Canvas>();
    if (!own || !canvas || !(own->SizeDelta.y > 0.0f))
        return;
    const engine::RectTransform* canvasRect = canvas->GetComponent<engine::RectTransform>();
    const float scale = canvas->ScaleFactor();
    // Until the first UI pass the canvas has no size yet.
    if (!canvasRect || !(canvasRect->ScreenRect().height > 0.0f) || !(scale > 0.0f))
        return;
    const float fit = canvasRect->ScreenRect().height / scale / own->SizeDelta.y;
    Owner().GetTransform().SetLocalScale({fit, fit, 1.0f});
}

} // namespace game
