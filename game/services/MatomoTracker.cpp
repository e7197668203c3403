#include "game/services/MatomoTracker.h"

#include "game/services/VisitorId.h"

#include <nlohmann/json.hpp>

namespace game
{
namespace
{
engine::HttpRequest BulkRequest(const std::string& url, const std::vector<std::string>& batch)
{
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = nlohmann::json{{"requests", batch}}.dump();
    // The answer is a short status; a long one is not worth reading.
    request.maxBodyBytes = 64 * 1024;
    return request;
}
} // namespace

std::string EncodeQueryValue(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~')
            encoded += c;
        else
        {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

MatomoTracker::MatomoTracker(engine::HttpClient& http, engine::MainThreadQueue& mainThread, std::string url,
                             int siteId, const std::filesystem::path& dataDirectory, Clock clock,
                             HitUploader::Options options)
    : m_MainThread(mainThread), m_Url(std::move(url)), m_SiteId(siteId),
      m_VisitorId(LoadOrCreateVisitorId(dataDirectory / kVisitorIdFileName)),
      m_CacheBuster(std::random_device{}()),
      m_Uploader(
          http, StoredHitQueue(dataDirectory / kQueueFileName, kQueueCapacity),
          [this](const std::vector<std::string>& batch) { return BulkRequest(m_Url, batch); },
          std::move(clock), options)
{
}

void MatomoTracker::CheckDependencies(std::function<void(DependencyStatus)> onDone)
{
    PostDependencyStatus(m_Url, m_MainThread, m_Alive, std::move(onDone));
}

std::string MatomoTracker::HitQuery(std::string_view name, const std::vector<Parameter>& parameters)
{
    std::string query = "?idsite=" + std::to_string(m_SiteId) + "&rec=1&apiv=1&_id=" + m_VisitorId +
                        "&rand=" + std::to_string(m_CacheBuster() % 1000000000) +
                        "&e_c=" + EncodeQueryValue(kEventCategory) + "&e_a=" + EncodeQueryValue(name);
    if (parameters.empty())
        return query;
    std::string eventName;
    for (const Parameter& parameter : parameters)
        eventName += (eventName.empty() ? "" : ";") + parameter.name + "=" + std::to_string(parameter.value);
    return query + "&e_n=" + EncodeQueryValue(eventName) + "&e_v=" + std::to_string(parameters.front().value);
}

void MatomoTracker::LogEvent(std::string_view name, const std::vector<Parameter>& parameters)
{
    m_Uploader.Add(HitQuery(name, parameters));
}

} // namespace game
