#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

/// Pulses the grey level of the sprite on the same object, fully opaque, in game time; objects with
/// different offsets pulse out of step.
class SpriteColorByTime : public engine::ComponentOf<SpriteColorByTime>
{
public:
    float MinColor = 0.8f;
    float MaxColor = 1.0f;
    /// Radians per second.
    float Frequency = 1.0f;
    /// Radians added to the pulse's argument.
    float FrequencyOffset = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
};

} // namespace game
