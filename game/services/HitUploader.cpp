#include "game/services/HitUploader.h"

#include "engine/platform/Log.h"

#include <algorithm>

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
      m_Options(options)
{
}

void HitUploader::Add(std::string hit)
{
    m_Queue.Push(std::move(hit));
    Pump();
}

void HitUploader::Pump()
{
    if (m_Sending || m_Queue.Size() == 0 || m_Clock() < m_NextTry)
        return;
    const std::vector<std::string> batch = m_Queue.Front(m_Options.batchSize);
    m_Sending = true;
    // The client drops completions once destroyed, and it goes before this object.
    const std::uint64_t batchEnd = m_Queue.RemovedCount() + batch.size();
    m_Http.Send(m_Build(batch),
                [this, batchEnd](engine::HttpResponse response) { Sent(batchEnd, response); });
}

void HitUploader::Sent(std::uint64_t batchEnd, const engine::HttpResponse& response)
{
    m_Sending = false;
    // The cap may have dropped some of the batch's hits while it was on its way; only the rest remain.
    const std::uint64_t removed = m_Queue.RemovedCount();
    const std::size_t count = batchEnd > removed ? static_cast<std::size_t>(batchEnd - removed) : 0;
    if (response.Succeeded() || RefusedForGood(response))
    {
        if (!response.Succeeded())
            engine::Log::Warning("The server refused " + std::to_string(count) + " hits (HTTP " +
                                 std::to_string(response.status) + "); they are dropped");
        m_Queue.DropFront(count);
        m_RetryDelay = 0.0;
        m_NextTry = 0.0;
        Pump();
        return;
    }
    m_RetryDelay = m_RetryDelay == 0.0 ? m_Options.firstRetrySeconds
                                       : std::min(m_RetryDelay * 2.0, m_Options.maxRetrySeconds);
    m_NextTry = m_Clock() + m_RetryDelay;
}

} // namespace game
