#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"
#include "game/services/StoredHitQueue.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game
{

/// Sends the hits of a stored queue in batches, one request at a time. A batch leaves the queue only
/// once the server took it; after a failure the next try waits, twice as long each time up to a limit.
/// A batch the server refuses for good (a 4xx answer other than 408 and 429) is dropped with a warning,
/// so that it cannot block the hits behind it. Each hit is sent at most once across runs: a batch on
/// its way when a run ends is dropped at the next start (see StoredHitQueue). Main thread only; nothing
/// here waits on the network except FinishSending.
class HitUploader
{
public:
    using BuildRequest = std::function<engine::HttpRequest(const std::vector<StoredHit>& batch)>;
    using Clock = std::function<double()>;

    struct Options
    {
        std::size_t batchSize = 50;
        double firstRetrySeconds = 5.0;
        double maxRetrySeconds = 300.0;
        /// Hits that may no longer be sent; they are dropped, with a warning, before a batch is taken.
        std::function<bool(const StoredHit&)> stale;
    };

    /// The client must outlive this object, or be destroyed first (it then drops the completions).
    HitUploader(engine::HttpClient& http, StoredHitQueue queue, BuildRequest build, Clock clock,
                Options options);

    /// Queues a hit made at madeAt (seconds since 1970) and sends at once unless a send is running or a
    /// retry is waiting.
    void Add(std::string hit, std::optional<std::int64_t> madeAt = std::nullopt);
    /// Sends the next batch when one is waiting and its time has come; call it regularly.
    void Pump();
    /// For the end of a run: starts no send any more and runs the main-thread queue until the send on
    /// its way is answered or the deadline has passed, so that its hits leave the queue rather than be
    /// dropped unconfirmed at the next start.
    void FinishSending(engine::MainThreadQueue& mainThread, std::chrono::steady_clock::time_point deadline);

    const StoredHitQueue& Queue() const { return m_Queue; }
    bool IsSending() const { return m_Sending; }
    /// Seconds on the clock before which no send starts (after a failure).
    double NextTryTime() const { return m_NextTry; }

private:
    void Sent(const engine::HttpResponse& response);
    void DropStale();

    engine::HttpClient& m_Http;
    StoredHitQueue m_Queue;
    BuildRequest m_Build;
    Clock m_Clock;
    Options m_Options;
    bool m_Sending = false;
    bool m_Finishing = false;
    double m_NextTry = 0.0;
    double m_RetryDelay = 0.0;
};

} // namespace game
