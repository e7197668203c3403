#pragma once

#include <cstdint>

namespace engine
{

/// Seeded random numbers that come out the same on every platform and standard library.
///
/// The generator is PCG32 (permuted congruential generator, XSH RR variant), written
/// out here because the std distributions differ between library implementations.
class Random
{
public:
    /// The stream used when none is given; it is the one of the generator's published demo
    /// output, so the raw sequence can be checked against those values.
    static constexpr std::uint64_t DefaultStream = 54;

    /// A generator whose whole sequence is fixed by the seed (and stream).
    explicit Random(std::uint64_t seed, std::uint64_t stream = DefaultStream);

    /// The next raw 32-bit value.
    std::uint32_t NextUInt();
    /// A value in [a, b], both ends included; a when a == b; with a > b, a value in [b, a].
    float Range(float a, float b);
    /// A value in [a, b), the upper end excluded; a when b <= a.
    int Range(int a, int b);

private:
    std::uint64_t m_State = 0;
    std::uint64_t m_Increment = 0;
};

} // namespace engine
