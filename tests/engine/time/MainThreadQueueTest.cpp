#include "engine/time/MainThreadQueue.h"

#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

using engine::MainThreadQueue;

namespace
{

TEST(MainThreadQueueTest, RunsWorkFromEveryThreadInPostingOrderPerThread)
{
    MainThreadQueue queue;
    constexpr int Workers = 4;
    constexpr int PerWorker = 500;
    std::vector<std::vector<int>> seen(Workers);
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMainThread = true;

    std::vector<std::thread> workers;
    for (int worker = 0; worker < Workers; ++worker)
    {
        workers.emplace_back(
            [&, worker]
            {
                for (int i = 0; i < PerWorker; ++i)
                {
                    queue.Post(
                        [&, worker, i]
                        {
                            seen[static_cast<std::size_t>(worker)].push_back(i);
                            allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                        });
                }
            });
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }

    EXPECT_EQ(queue.PendingCount(), static_cast<std::size_t>(Workers * PerWorker));
    EXPECT_EQ(queue.Drain(), static_cast<std::size_t>(Workers * PerWorker));
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_TRUE(allOnMainThread);
    for (const std::vector<int>& fromOneWorker : seen)
    {
        ASSERT_EQ(fromOneWorker.size(), static_cast<std::size_t>(PerWorker));
        EXPECT_TRUE(std::is_sorted(fromOneWorker.begin(), fromOneWorker.end()));
    }
}

TEST(MainThreadQueueTest, WorkPostedByDrainedWorkWaitsForTheNextDrain)
{
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post(
        [&]
        {
            order.push_back(1);
            queue.Post([&] { order.push_back(3); });
        });
    queue.Post([&] { order.push_back(2); });

    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.PendingCount(), 1u);

    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueueTest, FailingWorkIsLoggedAndTheRestStillRuns)
{
    engine::LogCapture log;
    MainThreadQueue queue;
    bool ranAfter = false;
    queue.Post([] { throw std::runtime_error("provider gone"); });
    queue.Post([&] { ranAfter = true; });
    queue.Post({});

    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Main-thread work failed: provider gone"));
}

} // namespace
