#include "game/camera/FlameFlicker.h"

#include "engine/runtime/Engine.h"

#include <cmath>

namespace game
{
namespace
{
// Two waves of unrelated frequencies, in radians per second: a flicker with no visible beat.
constexpr float kFastWave = 41.0f;
constexpr float kSlowWave = 17.0f;
} // namespace

void FlameFlicker::OnFirstFrame()
{
    m_BaseLength = Owner().GetTransform().LocalScale().y;
}

void FlameFlicker::OnFrame()
{
    m_Time += GetEngine().GetTime().DeltaTime();
    const float waver = 0.6f * std::sin(m_Time * kFastWave) + 0.4f * std::sin(m_Time * kSlowWave);
    engine::Transform& transform = Owner().GetTransform();
    engine::Vec3 scale = transform.LocalScale();
    scale.y = m_BaseLength * (1.0f + Strength * waver);
    transform.SetLocalScale(scale);
}

} // namespace game
