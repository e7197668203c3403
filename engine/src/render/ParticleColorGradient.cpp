#include "engine/render/ParticleColorGradient.h"

#include <algorithm>

namespace engine
{
namespace
{
Color Blend(Color from, Color to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
} // namespace

ParticleColorGradient::ParticleColorGradient(std::initializer_list<Key> keys)
{
    for (const Key& key : keys)
    {
        if (m_Count == MaxKeys)
            break;
        m_Keys[m_Count++] = key;
    }
}

Color ParticleColorGradient::Evaluate(float lifeFraction) const
{
    if (m_Count == 0)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    const float t = std::clamp(lifeFraction, 0.0f, 1.0f);
    if (t <= m_Keys[0].time)
        return m_Keys[0].color;
    for (std::size_t i = 1; i < m_Count; ++i)
    {
        const Key& before = m_Keys[i - 1];
        const Key& after = m_Keys[i];
        if (t <= after.time)
        {
            const float span = after.time - before.time;
            return span > 0.0f ? Blend(before.color, after.color, (t - before.time) / span) : after.color;
        }
    }
    return m_Keys[m_Count - 1].color;
}

} // namespace engine
