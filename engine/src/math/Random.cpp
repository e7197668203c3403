#include "engine/math/Random.h"

#include <algorithm>

namespace engine
{
namespace
{

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
// 24 bits: every value of the unit interval's grid is exactly representable as a float.
constexpr std::uint32_t UnitBits = 24;
constexpr float UnitScale = 1.0f / static_cast<float>((1u << UnitBits) - 1u);

} // namespace

Random::Random(std::uint64_t seed, std::uint64_t stream) : m_Increment((stream << 1u) | 1u)
{
    NextUInt();
    m_State += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt()
{
    const std::uint64_t old = m_State;
    m_State = old * Multiplier + m_Increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Range(float a, float b)
{
    if (a == b)
    {
        return a;
    }
    // t in [0, 1] with both ends reachable; the weighted sum cannot overflow for finite ends
    // and gives a exactly at t = 0 and b exactly at t = 1.
    const float t = static_cast<float>(NextUInt() >> (32u - UnitBits)) * UnitScale;
    const float value = a * (1.0f - t) + b * t;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b)
{
    if (b <= a)
    {
        return a;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    // Rejecting the lowest (2^32 mod span) raw values leaves every result equally likely.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t raw = NextUInt();
    while (raw < threshold)
    {
        raw = NextUInt();
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + raw % span);
}

} // namespace engine
