#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

/// The free-fall badge on its own object: fades in over TimeToRemove seconds of real time when free fall
/// starts, fades out as long after it ends. Its opacity is the smaller of the two fades, so a short free
/// fall shows a faint badge that holds, then goes.
class FreeFallSpriteEnabler : public engine::ComponentOf<FreeFallSpriteEnabler>
{
public:
    /// Seconds of real time of both the fade-in and the fade-out.
    float TimeToRemove = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    float m_TimeLeftToRemove = 0.0f;
    float m_InitializationTime = 0.0f;
};

} // namespace game
