/*
 * Checks the log's two outputs, stderr and registered listeners, including listeners that change
 * while a line is being delivered or while other threads log. Both are global to the process, so
 * the fixture removes its listeners and turns stderr back on after each test.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using engine::Log;
using engine::LogLevel;

namespace
{

struct Line
{
    LogLevel level;
    // A copy, because the listener is handed just a view of the text.
    std::string text;
};

// Keeps every test's stderr setting and listeners from leaking into the next.
class LogTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (engine::LogListenerId id : m_Listeners)
        {
            // An id may already have been removed by the test itself, so removing it a second time
            // has to be harmless.
            Log::RemoveListener(id);
        }
        Log::SetStderrEnabled(true);
    }

    // The listener keeps a reference to the caller's vector, so nothing may be logged between the
    // end of that vector and TearDown.
    engine::LogListenerId Listen(std::vector<Line>& lines)
    {
        const engine::LogListenerId id = Log::AddListener(
            [&lines](LogLevel level, std::string_view text) {
                lines.push_back({level, std::string(text)});
            });
        m_Listeners.push_back(id);
        return id;
    }

    std::vector<engine::LogListenerId> m_Listeners;
};

TEST_F(LogTest, StderrLinesCarryTheLevelPrefix)
{
    testing::internal::CaptureStderr();
    Log::Info("Loading started");
    Log::Warning("Provider 1 did not answer");
    Log::Error("Settings are missing.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] Loading started\n"
                                                      "[warning] Provider 1 did not answer\n"
                                                      "[error] Settings are missing.\n");
}

TEST_F(LogTest, SilencedStderrStillReachesListeners)
{
    std::vector<Line> lines;
    Listen(lines);
    Log::SetStderrEnabled(false);

    testing::internal::CaptureStderr();
    Log::Write(LogLevel::Warning, "quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "quiet");
}

TEST_F(LogTest, RemovedListenerHearsNothingMore)
{
    Log::SetStderrEnabled(false);
    std::vector<Line> kept;
    std::vector<Line> removed;
    Listen(kept);
    const engine::LogListenerId id = Listen(removed);

    Log::Info("first");
    Log::RemoveListener(id);
    Log::Info("second");

    EXPECT_EQ(kept.size(), 2u);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].text, "first");
}

TEST_F(LogTest, ListenerMayRemoveItselfAndLogWhileCalled)
{
    Log::SetStderrEnabled(false);
    std::vector<Line> lines;
    Listen(lines);
    // Declared ahead of the lambda, which reads it by reference. It gets its real value before the
    // first line is logged.
    engine::LogListenerId selfId = 0;
    int calls = 0;
    selfId = Log::AddListener(
        [&](LogLevel, std::string_view)
        {
            ++calls;
            Log::RemoveListener(selfId);
            // Logs from within a listener call. The listener has just removed itself, so this line
            // cannot call it again and loop.
            Log::Info("from inside a listener");
        });

    Log::Info("outer");
    Log::Info("after");

    EXPECT_EQ(calls, 1);
    // The three lines are "outer", the nested one and "after". The recording listener was added
    // first, so it hears "outer" before the nested line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "from inside a listener");
}

TEST_F(LogTest, EmptyListenerIsNotAdded)
{
    EXPECT_EQ(Log::AddListener({}), engine::NoLogListener);
    Log::SetStderrEnabled(false);
    Log::Info("no crash");
}

TEST_F(LogTest, WorkerThreadsMayLogWhileListenersChange)
{
    Log::SetStderrEnabled(false);
    // Atomic, because the listener is called from several worker threads.
    std::atomic<int> heard = 0;
    const engine::LogListenerId id = Log::AddListener([&heard](LogLevel, std::string_view) { ++heard; });
    m_Listeners.push_back(id);

    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker)
    {
        workers.emplace_back(
            []
            {
                for (int i = 0; i < 250; ++i)
                {
                    Log::Info("worker line");
                }
            });
    }
    // Adds and removes listeners while the workers log, which must neither crash nor cost the
    // counting listener a line.
    for (int i = 0; i < 100; ++i)
    {
        Log::RemoveListener(Log::AddListener([](LogLevel, std::string_view) {}));
    }
    // Joining first makes the count final and keeps the workers from calling a listener whose
    // counter is gone.
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    // 4 workers × 250 lines.
    EXPECT_EQ(heard.load(), 1000);
}

} // namespace
