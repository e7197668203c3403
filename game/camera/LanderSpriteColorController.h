#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

/// Tints the lander's picture on its own object as a warning on hardcore levels.
class LanderSpriteColorController : public engine::ComponentOf<LanderSpriteColorController>
{
public:
    engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color HardcoreColor{1.0f, 0.55f, 0.5f, 1.0f};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
};

} // namespace game
