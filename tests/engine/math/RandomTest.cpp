#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

using engine::Random;

namespace
{

TEST(RandomTest, RawSequenceMatchesTheReferenceGenerator)
{
    // The published PCG32 demo output for seed 42, stream 54.
    Random random(42);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected)
    {
        EXPECT_EQ(random.NextUInt(), value);
    }
}

TEST(RandomTest, SameSeedGivesSameDrawsAndOtherSeedsDiffer)
{
    Random first(7);
    Random second(7);
    Random other(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i)
    {
        const float a = first.Range(-5.0f, 5.0f);
        EXPECT_EQ(a, second.Range(-5.0f, 5.0f));
        EXPECT_EQ(first.Range(0, 1000), second.Range(0, 1000));
        differences += a != other.Range(-5.0f, 5.0f) ? 1 : 0;
        other.Range(0, 1000);
    }
    EXPECT_GT(differences, 90);
}

TEST(RandomTest, FloatRangeStaysInsideAndSpreadsOverTheRange)
{
    Random random(1);
    float lowest = FLT_MAX;
    float highest = -FLT_MAX;
    for (int i = 0; i < 20000; ++i)
    {
        const float value = random.Range(0.1f, 0.3f);
        ASSERT_GE(value, 0.1f);
        ASSERT_LE(value, 0.3f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.101f);
    EXPECT_GT(highest, 0.299f);
}

TEST(RandomTest, FloatRangeWithReversedEndsStaysBetweenThem)
{
    Random random(2);
    for (int i = 0; i < 5000; ++i)
    {
        const float value = random.Range(3.0f, -1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 3.0f);
    }
}

TEST(RandomTest, FloatRangeOverTheWholeFloatLineDoesNotOverflow)
{
    Random random(3);
    for (int i = 0; i < 1000; ++i)
    {
        const float value = random.Range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(value));
    }
}

TEST(RandomTest, IntRangeExcludesTheUpperEndAndHitsEveryValue)
{
    Random random(4);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i)
    {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        ++seen[static_cast<std::size_t>(value + 2)];
    }
    for (int count : seen)
    {
        EXPECT_GT(count, 800);
    }
}

TEST(RandomTest, IntRangeOverTheWholeIntLineStaysInside)
{
    Random random(5);
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(RandomTest, DegenerateRangesGiveTheLowerEnd)
{
    Random random(6);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 3), 4);
    EXPECT_EQ(random.Range(0, 1), 0);
}

} // namespace
