#include "game/hud/BoostTextController.h"

#include "engine/ui/RectTransform.h"
#include "game/hud/FloatingText.h"

namespace game
{

void BoostTextController::Initialize(engine::Vec3 positionToFollow, engine::Canvas& parentCanvas)
{
    Start(parentCanvas, "+200");
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
        rect->AnchoredPosition =
            engine::Vec2{0.0f, FloatingText::AnchoredHeight(GetEngine(), positionToFollow)} + CollisionOffset;
}

} // namespace game
