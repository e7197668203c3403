#include "game/camera/SpriteDisableOnCollision.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"

namespace game
{

void SpriteDisableOnCollision::OnFirstFrame()
{
    m_Sprite = GetComponent<engine::SpriteRenderer>();
    if (LanderController* lander = LanderController::Instance())
        lander->OnDeadlyCollision.Subscribe(
            [self = engine::Ref<SpriteDisableOnCollision>(this)]
            {
                if (SpriteDisableOnCollision* hider = self.Get())
                    hider->HideOnCrash();
            });
}

void SpriteDisableOnCollision::HideOnCrash()
{
    if (engine::SpriteRenderer* sprite = m_Sprite.Get())
        sprite->SetEnabled(false);
    if (engine::GameObject* extra = m_AdditionalObjectToDestroy.Get())
        GetEngine().Remove(*extra);
}

} // namespace game
