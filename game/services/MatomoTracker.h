#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"
#include "game/services/DependencyStatus.h"
#include "game/services/HitUploader.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// The analytics service: events recorded as hits of the Matomo tracking API (site, visitor id, the page
/// of the game they belong to, and the event's category, action, name and value), kept in a bounded queue
/// on disk and sent as bulk tracking POSTs. Each hit carries the time it was made (`cdt`), so that hits
/// kept offline are filed under their own time. Main thread only.
class MatomoTracker
{
public:
    struct Parameter
    {
        std::string name;
        std::int64_t value = 0;
    };
    using Clock = HitUploader::Clock;
    /// Seconds since 1970 (UTC).
    using WallClock = std::function<std::int64_t()>;

    // The names this service gives the game's events and their parameters.
    static constexpr std::string_view kAppOpenEvent = "app_open";
    static constexpr std::string_view kLevelStartEvent = "level_start";
    static constexpr std::string_view kPostScoreEvent = "post_score";
    static constexpr std::string_view kLevelParameter = "level";
    static constexpr std::string_view kScoreParameter = "score";
    /// Every hit's event category.
    static constexpr std::string_view kEventCategory = "softland";

    static constexpr const char* kQueueFileName = "analytics-queue.json";
    static constexpr const char* kVisitorIdFileName = "analytics-visitor-id";
    /// Hits kept while offline; older ones are dropped.
    static constexpr std::size_t kQueueCapacity = 1000;
    /// A hit older than this is dropped unsent. The server takes a hit's own time without the site's
    /// secret token only up to a day back (a token the game cannot carry safely), and without its time
    /// the hit would be counted on the wrong day; the hour off the day leaves room for clock drift.
    static constexpr std::int64_t kMaxHitAgeSeconds = 23 * 3600;
    /// Score points of at least this mark a landing: the game adds it to a landing's points.
    static constexpr std::int64_t kLandingMark = 1000000;

    /// The client and the queue must outlive this object.
    MatomoTracker(engine::HttpClient& http, engine::MainThreadQueue& mainThread, std::string url, int siteId,
                  const std::filesystem::path& dataDirectory, Clock clock,
                  HitUploader::Options options = HitUploader::Options{}, WallClock wallClock = SystemTime);

    /// The system clock in seconds since 1970.
    static std::int64_t SystemTime();

    /// Tells onDone (on a later drain of the main-thread queue) whether the service can be used.
    void CheckDependencies(std::function<void(DependencyStatus)> onDone);
    /// Records an event: its name is the hit's action; the parameters, written "name=value" and joined by
    /// ";", its name; the first parameter's value its value. The game's own events are told apart further
    /// (see HitQuery).
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});
    /// Sends waiting hits when their time has come.
    void Pump() { m_Uploader.Pump(); }
    /// At the end of a run: waits until the deadline at most for the hits on their way to be answered.
    void FinishSending(std::chrono::steady_clock::time_point deadline)
    {
        m_Uploader.FinishSending(m_MainThread, deadline);
    }

    const std::string& VisitorId() const { return m_VisitorId; }
    const HitUploader& Uploader() const { return m_Uploader; }

private:
    std::string HitQuery(std::string_view name, const std::vector<Parameter>& parameters);

    engine::MainThreadQueue& m_MainThread;
    WallClock m_WallClock;
    std::string m_Url;
    int m_SiteId;
    std::string m_VisitorId;
    std::mt19937_64 m_CacheBuster;
    HitUploader m_Uploader;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace game
