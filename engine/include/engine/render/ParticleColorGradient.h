#pragma once

#include "engine/math/Color.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace engine
{

/// A colour over a particle's life, from birth (0) to death (1): up to four keys, blended linearly between
/// them and held before the first and after the last. A gradient without keys is plain white. The keys
/// live inside the object, so reading it never allocates.
class ParticleColorGradient
{
public:
    /// One colour at a point of the life, 0 to 1.
    struct Key
    {
        float time = 0.0f;
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    static constexpr std::size_t MaxKeys = 4;

    ParticleColorGradient() = default;
    /// Keys in rising time order; those past MaxKeys are left out.
    ParticleColorGradient(std::initializer_list<Key> keys);

    /// The colour at that point of the life; points outside 0..1 are clamped.
    Color Evaluate(float lifeFraction) const;

    std::size_t KeyCount() const { return m_Count; }

private:
    std::array<Key, MaxKeys> m_Keys{};
    std::size_t m_Count = 0;
};

} // namespace engine
