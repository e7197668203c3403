#pragma once

#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"
#include "game/services/DependencyStatus.h"
#include "game/services/RemoteConfigClient.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game
{

/// The remote configuration service: one JSON document (a flat object of tuning keys and numbers,
/// texts or booleans) fetched over HTTP(S). Values are kept as text, so a value of the wrong kind simply
/// fails the lookup's conversion. A refetch sends the document's ETag, and a 304 changes nothing.
/// Activated values are stored in the data folder and answer lookups at the next start until a fetch
/// replaces them. Main thread only; completions arrive through the main-thread queue.
class HttpRemoteConfig final : public RemoteConfigClient
{
public:
    enum class FetchStatus
    {
        Success,
        Failure,
        /// No fetch has ended yet.
        Pending,
    };
    struct FetchInfo
    {
        FetchStatus status = FetchStatus::Pending;
        /// Why the last fetch failed.
        std::string failureReason;
        /// How many fetches have ended so far.
        std::uint64_t endedFetches = 0;
    };
    /// Seconds on a clock that only moves forward; it decides whether the cached document is still fresh.
    using Clock = std::function<double()>;
    using Values = std::map<std::string, std::string, std::less<>>;

    /// The stored values' file name in the data folder.
    static constexpr const char* kStoredValuesName = "remote-config.json";
    /// A longer document fails the fetch.
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{1024} * 1024;
    /// A stored values' file longer than this is not ours (its values come from one document).
    static constexpr std::size_t kMaxStoredBytes = 4 * kMaxDocumentBytes;

    /// The client and the queue must outlive this object. Stored values are read from the data folder
    /// at once; an unusable file is set aside with a warning.
    HttpRemoteConfig(engine::HttpClient& http, engine::MainThreadQueue& mainThread, std::string url,
                     std::filesystem::path dataDirectory, Clock clock);

    std::optional<RemoteConfigValue> GetValue(std::string_view key) const override;

    /// Tells onDone (on a later drain of the main-thread queue) whether the service can be used.
    void CheckDependencies(std::function<void(DependencyStatus)> onDone);
    /// What each key answers while no fetched value for it is active; replaces earlier defaults.
    void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults);
    /// Fetches the document unless the last successful fetch is younger than cacheExpirationSeconds;
    /// onDone runs exactly once when the fetch has ended, whatever its outcome.
    void Fetch(double cacheExpirationSeconds, std::function<void()> onDone);
    FetchInfo LastFetchInfo() const { return m_LastFetch; }
    /// Makes the last fetched document the active values and stores them; false when nothing new was
    /// fetched since the last activation (a 304, or a fresh cache).
    bool Activate();

    const Values& ActiveValues() const { return m_Active; }
    /// Raised with the new values each time fetched values become active.
    engine::Event<const Values&>& Activated() { return m_Activated; }

private:
    struct Document
    {
        Values values;
        std::string etag;
    };

    void Finish(const engine::HttpResponse& response, double requestedAt);
    void LoadStoredValues();
    void StoreActiveValues() const;
    std::filesystem::path StoredValuesPath() const;

    engine::HttpClient& m_Http;
    engine::MainThreadQueue& m_MainThread;
    std::string m_Url;
    std::filesystem::path m_DataDirectory;
    Clock m_Clock;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

    Values m_Defaults;
    Values m_Active;
    std::string m_ActiveEtag;
    std::optional<Document> m_Fetched;
    std::optional<double> m_LastSuccessTime;
    FetchInfo m_LastFetch;
    engine::Event<const Values&> m_Activated;
};

/// The document's values as text, or nullopt when it is not one JSON object.
std::optional<HttpRemoteConfig::Values> ParseRemoteConfigDocument(std::string_view text);

/// What the stored values' file holds: the values and the ETag of their document.
struct StoredRemoteConfig
{
    HttpRemoteConfig::Values values;
    std::string etag;
};
/// The stored values' file ({"etag": text, "values": {...}}), or nullopt when it is not one.
std::optional<StoredRemoteConfig> ParseStoredRemoteConfig(std::string_view text);

} // namespace game
