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

/// Tints the picture on its own object by whether the level is hardcore. The lander carries it on its
/// hardcore frame, which is clear on other levels and shows in its own colours on hardcore ones, so the
/// mark never hides the lander's livery.
class LanderSpriteColorController : public engine::ComponentOf<LanderSpriteColorController>
{
public:
    engine::Color NormalColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color HardcoreColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
};

} // namespace game
