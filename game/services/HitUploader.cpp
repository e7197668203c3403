#include "game/services/HitUploader.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <thread>

namespace game
{
namespace
{
bool RefusedForGood(const engine::HttpResponse& response)
{
    return response.error.empty() && response.status >= 400 && response.status < 500 &&
           response.status != 408 && response.status != 429;
}
} // namespace

HitUploader::HitUploader(engine::HttpClient& http, StoredHitQueue queue, BuildRequest build, Clock clock,
                         Options options)
    : m_Http(http), m_Queue(std::move(queue)), m_Build(std::move(build)), m_Clock(std::move(clock)),
      m_Options(std::move(options))
{
}

void HitUploader::Add(std::string hit, std::optional<std::int64_t> madeAt)
{
    m_Queue.Push(std::move(hit), madeAt);
    Pump();
}

void HitUploader::Pump()
{
    if (m_Sending || m_Finishing || m_Clock() < m_NextTry)
        return;
    DropStale();
    if (m_Queue.Size() == 0)
        return;
    const std::vector<StoredHit> batch = m_Queue.Front(m_Options.batchSize);
    // Marked before it goes: should the run end before the answer, the next one does not send it again.
    m_Queue.MarkSending(batch.size());
    m_Sending = true;
    // The client drops completions once destroyed, and it goes before this object.
    m_Http.Send(m_Build(batch), [this](engine::HttpResponse response) { Sent(response); });
}

void HitUploader::DropStale()
{
    if (!m_Options.stale)
        return;
    if (const std::size_t dropped = m_Queue.DropStale(m_Options.stale); dropped > 0)
        engine::Log::Warning(std::to_string(dropped) +
                             " waiting hits are too old for the server to file under their time; they are "
                             "dropped");
}

void HitUploader::Sent(const engine::HttpResponse& response)
{
    m_Sending = false;
    // The cap may have dropped some of the batch's hits while it was on its way; only the rest remain.
    const std::size_t count = m_Queue.SendingCount();
    if (response.Succeeded() || RefusedForGood(response))
    {
        if (!response.Succeeded())
            engine::Log::Warning("The server refused " + std::to_string(count) + " hits (HTTP " +
                                 std::to_string(response.status) + "); they are dropped");
        m_Queue.DropSending();
        m_RetryDelay = 0.0;
        m_NextTry = 0.0;
        Pump();
        return;
    }
    m_Queue.UnmarkSending();
    m_RetryDelay = m_RetryDelay == 0.0 ? m_Options.firstRetrySeconds
                                       : std::min(m_RetryDelay * 2.0, m_Options.maxRetrySeconds);
    m_NextTry = m_Clock() + m_RetryDelay;
}

void HitUploader::FinishSending(engine::MainThreadQueue& mainThread,
                                std::chrono::steady_clock::time_point deadline)
{
    m_Finishing = true;
    while (m_Sending && std::chrono::steady_clock::now() < deadline)
        if (mainThread.Drain() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace game
