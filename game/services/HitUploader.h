#pragma once

#include "engine/net/HttpClient.h"
#include "game/services/StoredHitQueue.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{

/// Sends the hits of a stored queue in batches, one request at a time. A batch leaves the queue only
/// once the server took it; after a failure the next try waits, twice as long each time up to a limit.
/// A batch the server refuses for good (a 4xx answer other than 408 and 429) is dropped with a warning,
/// so that it cannot block the hits behind it. Main thread only; nothing here waits on the network.
class HitUploader
{
public:
    using BuildRequest = std::function<engine::HttpRequest(const std::vector<std::string>& batch)>;
    using Clock = std::function<double()>;

    struct Options
    {
        std::size_t batchSize = 50;
        double firstRetrySeconds = 5.0;
        double maxRetrySeconds = 300.0;
    };

    /// The client must outlive this object, or be destroyed first (it then drops the completions).
    HitUploader(engine::HttpClient& http, StoredHitQueue queue, BuildRequest build, Clock clock,
                Options options);

    /// Queues a hit and sends at once unless a send is running or a retry is waiting.
    void Add(std::string hit);
    /// Sends the next batch when one is waiting and its time has come; call it regularly.
    void Pump();

    const StoredHitQueue& Queue() const { return m_Queue; }
    bool IsSending() const { return m_Sending; }
    /// Seconds on the clock before which no send starts (after a failure).
    double NextTryTime() const { return m_NextTry; }

private:
    void Sent(std::uint64_t batchEnd, const engine::HttpResponse& response);

    engine::HttpClient& m_Http;
    StoredHitQueue m_Queue;
    BuildRequest m_Build;
    Clock m_Clock;
    Options m_Options;
    bool m_Sending = false;
    double m_NextTry = 0.0;
    double m_RetryDelay = 0.0;
};

} // namespace game
