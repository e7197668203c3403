#include "game/services/HttpRemoteConfig.h"

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

namespace game
{
namespace
{
constexpr int kNotModified = 304;

// Numbers keep the spelling they arrived with, booleans become 1 and 0 (as the service's own
// conversions read them), texts stay texts; anything else keeps its JSON text, which no conversion
// accepts, so its lookup falls back to the safe default.
std::string ValueText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    return value.dump();
}

std::string Describe(const engine::HttpResponse& response)
{
    if (!response.error.empty())
        return response.error;
    return "the server answered " + std::to_string(response.status);
}
} // namespace

std::optional<HttpRemoteConfig::Values> ParseRemoteConfigDocument(std::string_view text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    HttpRemoteConfig::Values values;
    for (const auto& [key, value] : json.items())
        values[key] = ValueText(value);
    return values;
}

HttpRemoteConfig::HttpRemoteConfig(engine::HttpClient& http, engine::MainThreadQueue& mainThread,
                                   std::string url, std::filesystem::path dataDirectory, Clock clock)
    : m_Http(http), m_MainThread(mainThread), m_Url(std::move(url)),
      m_DataDirectory(std::move(dataDirectory)), m_Clock(std::move(clock))
{
    LoadStoredValues();
}

std::optional<RemoteConfigValue> HttpRemoteConfig::GetValue(std::string_view key) const
{
    if (auto active = m_Active.find(key); active != m_Active.end())
        return RemoteConfigValue(active->second);
    if (auto registered = m_Defaults.find(key); registered != m_Defaults.end())
        return RemoteConfigValue(registered->second);
    return std::nullopt;
}

void HttpRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> onDone)
{
    PostDependencyStatus(m_Url, m_MainThread, m_Alive, std::move(onDone));
}

void HttpRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults)
{
    m_Defaults.clear();
    for (const auto& [key, text] : defaults)
        m_Defaults[key] = text;
}

void HttpRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void()> onDone)
{
    const auto finish = [alive = std::weak_ptr<bool>(m_Alive), onDone = std::move(onDone)]
    {
        if (!alive.expired() && onDone)
            onDone();
    };
    if (m_LastSuccessTime && m_Clock() - *m_LastSuccessTime < cacheExpirationSeconds)
    {
        m_LastFetch = {FetchStatus::Success, {}, m_LastFetch.endedFetches + 1};
        m_MainThread.Post(finish);
        return;
    }

    engine::HttpRequest request;
    request.url = m_Url;
    request.maxBodyBytes = kMaxDocumentBytes;
    request.headers.emplace_back("Accept", "application/json");
    const std::string& etag = m_Fetched ? m_Fetched->etag : m_ActiveEtag;
    if (!etag.empty())
        request.headers.emplace_back("If-None-Match", etag);
    // The client runs completions only while it lives, and it goes before this object does.
    // A document's age counts from its request, so that a refetch one expiration after the last one ended
    // always reaches the server.
    m_Http.Send(std::move(request),
                [this, finish, requestedAt = m_Clock()](engine::HttpResponse response)
                {
                    Finish(response, requestedAt);
                    finish();
                });
}

void HttpRemoteConfig::Finish(const engine::HttpResponse& response, double requestedAt)
{
    const std::uint64_t ended = m_LastFetch.endedFetches + 1;
    if (response.error.empty() && response.status == kNotModified)
    {
        m_LastFetch = {FetchStatus::Success, {}, ended};
        m_LastSuccessTime = requestedAt;
        return;
    }
    if (!response.Succeeded())
    {
        m_LastFetch = {FetchStatus::Failure, Describe(response), ended};
        return;
    }
    std::optional<Values> values = ParseRemoteConfigDocument(response.body);
    if (!values)
    {
        m_LastFetch = {FetchStatus::Failure, "the tuning document is not one JSON object", ended};
        return;
    }
    m_Fetched = Document{std::move(*values), response.Header("ETag").value_or("")};
    m_LastFetch = {FetchStatus::Success, {}, ended};
    m_LastSuccessTime = requestedAt;
}

bool HttpRemoteConfig::Activate()
{
    if (!m_Fetched)
        return false;
    m_Active = std::move(m_Fetched->values);
    m_ActiveEtag = std::move(m_Fetched->etag);
    m_Fetched.reset();
    StoreActiveValues();
    m_Activated.Invoke(m_Active);
    return true;
}

std::filesystem::path HttpRemoteConfig::StoredValuesPath() const
{
    return m_DataDirectory / kStoredValuesName;
}

std::optional<StoredRemoteConfig> ParseStoredRemoteConfig(std::string_view text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const bool usable = !json.is_discarded() && json.is_object() && json.contains("values") &&
                        json["values"].is_object() && json.value("etag", nlohmann::json("")).is_string();
    if (!usable)
        return std::nullopt;
    StoredRemoteConfig stored;
    for (const auto& [key, value] : json["values"].items())
        stored.values[key] = ValueText(value);
    stored.etag = json.value("etag", "");
    return stored;
}

void HttpRemoteConfig::LoadStoredValues()
{
    constexpr std::string_view kKind = "Stored tuning values file";
    constexpr std::string_view kConsequence = "The registered defaults answer until the next fetch.";
    const std::optional<std::string> text =
        engine::ReadStoredFile(StoredValuesPath(), kMaxStoredBytes, kKind, kConsequence);
    if (!text)
        return;
    std::optional<StoredRemoteConfig> stored = ParseStoredRemoteConfig(*text);
    if (!stored)
    {
        engine::SetAsideStoredFile(StoredValuesPath(), kKind, "it is not a set of stored values",
                                   kConsequence);
        return;
    }
    m_Active = std::move(stored->values);
    m_ActiveEtag = std::move(stored->etag);
}

void HttpRemoteConfig::StoreActiveValues() const
{
    nlohmann::json json = {{"etag", m_ActiveEtag}, {"values", nlohmann::json::object()}};
    for (const auto& [key, text] : m_Active)
        json["values"][key] = text;
    const engine::AtomicFileWriter writer(StoredValuesPath());
    const engine::AtomicFileWriter::Result result =
        writer.Write(json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!result.written)
        engine::Log::Warning("Could not store the tuning values: " + result.error);
}

} // namespace game
