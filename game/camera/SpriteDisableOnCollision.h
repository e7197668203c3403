#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

/// Hides the picture on its own object when the lander crashes, and removes one more object with it if
/// one is set.
class SpriteDisableOnCollision : public engine::ComponentOf<SpriteDisableOnCollision>
{
public:
    /// An object removed on the crash too; may be empty.
    void SetAdditionalObjectToDestroy(engine::Ref<engine::GameObject> object)
    {
        m_AdditionalObjectToDestroy = object;
    }

protected:
    void OnFirstFrame() override;

private:
    void HideOnCrash();

    engine::Ref<engine::SpriteRenderer> m_Sprite;
    engine::Ref<engine::GameObject> m_AdditionalObjectToDestroy;
};

} // namespace game
