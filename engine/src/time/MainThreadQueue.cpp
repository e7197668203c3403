#include "engine/time/MainThreadQueue.h"

#include "engine/platform/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace engine
{

void MainThreadQueue::Post(std::function<void()> work)
{
    if (!work)
    {
        return;
    }
    std::lock_guard lock(m_Mutex);
    m_Pending.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_Mutex);
        batch.swap(m_Pending);
    }
    for (std::function<void()>& work : batch)
    {
        // One failing completion must not drop the ones queued behind it.
        try
        {
            work();
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string("Main-thread work failed: ") + error.what());
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::PendingCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Pending.size();
}

} // namespace engine
