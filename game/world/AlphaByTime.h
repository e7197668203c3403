#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

/// Pulses the opacity of the sprite on the same object, in game time.
class AlphaByTime : public engine::ComponentOf<AlphaByTime>
{
public:
    float MinAlpha = 0.9f;
    float MaxAlpha = 1.1f;
    /// Radians per second.
    float Frequency = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
};

} // namespace game
