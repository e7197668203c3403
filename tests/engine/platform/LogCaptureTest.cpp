/*
 * Checks that a capture records log lines for as long as it lives, and what it does to stderr
 * meanwhile. By default it silences stderr and puts the earlier setting back when it ends, which
 * is also what makes nesting work.
 */
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogEntry;
using engine::LogLevel;

namespace
{

TEST(LogCaptureTest, RecordsLinesInOrderAndMatchesWholeTextsOnly)
{
    LogCapture capture;
    Log::Info("Unknown id: ");
    Log::Warning("Service ready");
    Log::Info("Unknown id: ");

    EXPECT_EQ(capture.Entries(), (std::vector<LogEntry>{{LogLevel::Info, "Unknown id: "},
                                                        {LogLevel::Warning, "Service ready"},
                                                        {LogLevel::Info, "Unknown id: "}}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Service ready"));
    // Level and text must both match, and the next line shows that part of a text is not enough.
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Service ready"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "Service"));
    EXPECT_EQ(capture.Count(LogLevel::Info), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Unknown id: "), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);

    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(LogCaptureTest, SilencesStderrWhileAliveAndRestoresIt)
{
    ASSERT_TRUE(Log::IsStderrEnabled());
    {
        LogCapture capture;
        testing::internal::CaptureStderr();
        Log::Error("kept off stderr");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    }
    EXPECT_TRUE(Log::IsStderrEnabled());

    // Passing false records lines without silencing stderr.
    LogCapture echoing(false);
    testing::internal::CaptureStderr();
    Log::Error("still echoed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] still echoed\n");
}

TEST(LogCaptureTest, NestedCapturesEachSeeTheirOwnLifetime)
{
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_EQ(inner.Count(LogLevel::Info), 1u);
    }
    Log::Info("after");
    EXPECT_EQ(outer.Count(LogLevel::Info), 3u);
    // The inner capture restored the setting it found, which was already silent, so stderr stays
    // off while the outer one lives.
    EXPECT_FALSE(Log::IsStderrEnabled());
}

} // namespace
