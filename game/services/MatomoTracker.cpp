#include "game/services/MatomoTracker.h"

#include "game/services/QueryEncoding.h"
#include "game/services/Version.h"
#include "game/services/VisitorId.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game
{
namespace
{
// Each hit belongs to a page of the game, so that the server's page reports group a level's events.
constexpr std::string_view kPageBase = "app://softland/";

engine::HttpRequest BulkRequest(const std::string& url, const std::vector<StoredHit>& batch, std::int64_t now)
{
    nlohmann::json hits = nlohmann::json::array();
    for (const StoredHit& hit : batch)
    {
        // Without its time the server files a hit when it arrives, which for a hit kept offline is the
        // wrong day. A time ahead of the clock (the clock was put back) is left to the server's.
        if (hit.madeAt && *hit.madeAt <= now)
            hits.push_back(hit.text + "&cdt=" + std::to_string(*hit.madeAt));
        else
            hits.push_back(hit.text);
    }
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.emplace_back("Content-Type", "application/json");
    // The server reads the device and system from it; without one its reports show an unknown device.
    request.headers.emplace_back("User-Agent", std::string("Softland/") + SoftlandVersion + " (Linux)");
    request.body = nlohmann::json{{"requests", std::move(hits)}}.dump();
    // The answer is a short status; a long one is not worth reading.
    request.maxBodyBytes = 64 * 1024;
    return request;
}

const MatomoTracker::Parameter* Find(const std::vector<MatomoTracker::Parameter>& parameters,
                                     std::string_view name)
{
    const auto found =
        std::find_if(parameters.begin(), parameters.end(),
                     [name](const MatomoTracker::Parameter& parameter) { return parameter.name == name; });
    return found == parameters.end() ? nullptr : &*found;
}
} // namespace

MatomoTracker::MatomoTracker(engine::HttpClient& http, engine::MainThreadQueue& mainThread, std::string url,
                             int siteId, const std::filesystem::path& dataDirectory, Clock clock,
                             HitUploader::Options options, WallClock wallClock)
    : m_MainThread(mainThread), m_WallClock(std::move(wallClock)), m_Url(std::move(url)), m_SiteId(siteId),
      m_VisitorId(LoadOrCreateVisitorId(dataDirectory / kVisitorIdFileName)),
      m_CacheBuster(std::random_device{}()),
      m_Uploader(
          http, StoredHitQueue(dataDirectory / kQueueFileName, kQueueCapacity),
          [this](const std::vector<StoredHit>& batch) { return BulkRequest(m_Url, batch, m_WallClock()); },
          std::move(clock),
          [this, options]
          {
              HitUploader::Options dated = options;
              dated.stale = [this](const StoredHit& hit)
              { return hit.madeAt && m_WallClock() - *hit.madeAt > kMaxHitAgeSeconds; };
              return dated;
          }())
{
}

std::int64_t MatomoTracker::SystemTime()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void MatomoTracker::CheckDependencies(std::function<void(DependencyStatus)> onDone)
{
    PostDependencyStatus(m_Url, m_MainThread, m_Alive, std::move(onDone));
}

// The level start names the level by its index, the score by its number; both go to the level's page.
std::string MatomoTracker::HitQuery(std::string_view name, const std::vector<Parameter>& parameters)
{
    std::string page(kPageBase);
    if (const Parameter* level = Find(parameters, kLevelParameter))
        page += "level/" + std::to_string(level->value + (name == kLevelStartEvent ? 1 : 0));
    std::string query = "?idsite=" + std::to_string(m_SiteId) + "&rec=1&apiv=1&_id=" + m_VisitorId +
                        "&rand=" + std::to_string(m_CacheBuster() % 1000000000) +
                        "&url=" + EncodeQueryValue(page) + "&e_c=" + EncodeQueryValue(kEventCategory) +
                        "&e_a=" + EncodeQueryValue(name);
    // A score carries the landing mark in its points; the server sums event values, so the outcome goes
    // into the event's name and only the points into its value.
    if (const Parameter* score = Find(parameters, kScoreParameter); score && name == kPostScoreEvent)
    {
        const bool landed = score->value >= kLandingMark;
        return query + "&e_n=" + (landed ? "landing" : "crash") +
               "&e_v=" + std::to_string(landed ? score->value - kLandingMark : score->value);
    }
    if (parameters.empty())
        return query;
    std::string eventName;
    for (const Parameter& parameter : parameters)
        eventName += (eventName.empty() ? "" : ";") + parameter.name + "=" + std::to_string(parameter.value);
    return query + "&e_n=" + EncodeQueryValue(eventName) + "&e_v=" + std::to_string(parameters.front().value);
}

void MatomoTracker::LogEvent(std::string_view name, const std::vector<Parameter>& parameters)
{
    m_Uploader.Add(HitQuery(name, parameters), m_WallClock());
}

} // namespace game
