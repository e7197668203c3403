// What a window run reports of its pacing.
#include "game/app/FrameStats.h"

#include <gtest/gtest.h>

namespace
{

TEST(FrameStatsTest, NoFramesSummariseToZeros)
{
    const game::FrameStats::Summary summary = game::FrameStats().Summarise();
    EXPECT_EQ(summary.frames, 0u);
    EXPECT_EQ(summary.longestMs, 0.0);
    EXPECT_EQ(summary.over16_7Ms, 0u);
}

// A hundred frames: 1 to 100 ms in shuffled order, so every rank is one frame.
TEST(FrameStatsTest, PercentilesAreNearestRankAndSlowFramesAreCounted)
{
    game::FrameStats stats;
    for (int i = 0; i < 100; ++i)
        stats.Add(static_cast<double>((i * 37) % 100 + 1) / 1000.0);
    stats.Add(0.75);
    const game::FrameStats::Summary summary = stats.Summarise();
    EXPECT_EQ(summary.frames, 101u);
    EXPECT_NEAR(summary.medianMs, 51.0, 1e-9);
    EXPECT_NEAR(summary.percentile95Ms, 96.0, 1e-9);
    EXPECT_NEAR(summary.percentile99Ms, 100.0, 1e-9);
    EXPECT_NEAR(summary.longestMs, 750.0, 1e-9);
    // 17 ms and above miss the refresh; 16 ms does not.
    EXPECT_EQ(summary.over16_7Ms, 85u);
    EXPECT_EQ(summary.over700Ms, 1u);
}

TEST(FrameStatsTest, DescribesEveryFigureInOneLine)
{
    game::FrameStats stats;
    stats.Add(0.004);
    stats.Add(0.020);
    EXPECT_EQ(game::FrameStats::Describe(stats.Summarise()),
              "Frame stats: 2 frames, median 4.0 ms, 95th percentile 20.0 ms, 99th percentile 20.0 ms, "
              "longest 20.0 ms, 1 over 16.7 ms, 0 over 700 ms");
}

} // namespace
