#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine
{

/// Carries work from other threads to the main thread: workers Post completions, the main
/// thread runs them with Drain once per frame.
class MainThreadQueue
{
public:
    /// Queues work to run on the main thread; safe from any thread. Empty work is ignored.
    void Post(std::function<void()> work);

    /// Runs, on the calling (main) thread and in posting order, everything queued before the
    /// call; work posted meanwhile waits for the next Drain, so a Drain always ends.
    /// Returns how many items ran.
    std::size_t Drain();

    /// How many items wait for the next Drain.
    std::size_t PendingCount() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Pending;
};

} // namespace engine
