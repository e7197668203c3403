#include "game/services/ads/HttpAdFetcher.h"

#include "engine/net/WebUrl.h"

namespace game
{
namespace
{
// Tracking pixels answer with a few bytes; a larger answer is not wanted.
constexpr std::size_t kPingBodyBytes = 16 * 1024;
} // namespace

// A bare name such as "luna-9.png" (no scheme, no leading slash): documents served beside their
// creatives name them so, as the shipped house adverts do.
bool IsRelativeName(std::string_view url)
{
    const std::size_t colon = url.find(':');
    const std::size_t slash = url.find('/');
    return !url.empty() && url.front() != '/' && (colon == std::string_view::npos || slash < colon);
}

bool IsWebUrl(std::string_view url)
{
    return engine::ParseWebUrl(url).has_value();
}

HttpAdFetcher::HttpAdFetcher(std::string baseUrl, std::shared_ptr<engine::HttpClient> client,
                             engine::MainThreadQueue& mainThread)
    : m_BaseUrl(std::move(baseUrl)), m_Client(std::move(client)), m_MainThread(mainThread)
{
    while (!m_BaseUrl.empty() && m_BaseUrl.back() == '/')
        m_BaseUrl.pop_back();
}

HttpAdFetcher::~HttpAdFetcher()
{
    *m_Alive = false;
}

std::string HttpAdFetcher::AdUnitUrl(std::string_view unitId) const
{
    return m_BaseUrl + "/" + std::string(unitId) + ".xml";
}

std::string HttpAdFetcher::Absolute(const std::string& url) const
{
    return IsRelativeName(url) ? m_BaseUrl + "/" + url : url;
}

void HttpAdFetcher::Fetch(const std::string& relativeOrAbsolute, std::size_t maxBytes, Completion onDone)
{
    const std::string url = Absolute(relativeOrAbsolute);
    const std::weak_ptr<bool> alive = m_Alive;
    if (!IsWebUrl(url) || !m_Client)
    {
        AdFetchResult refused{{}, "refused to fetch " + url + ": only http and https addresses are followed"};
        m_MainThread.Post(
            [alive, onDone = std::move(onDone), refused = std::move(refused)]
            {
                if (alive.lock())
                    onDone(refused);
            });
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = maxBytes;
    m_Client->Send(std::move(request),
                   [alive, url, onDone = std::move(onDone)](engine::HttpResponse response)
                   {
                       if (!alive.lock())
                           return;
                       if (response.Succeeded())
                           onDone({std::move(response.body), {}});
                       else if (!response.error.empty())
                           onDone({{}, url + ": " + response.error});
                       else
                           onDone({{}, url + ": HTTP status " + std::to_string(response.status)});
                   });
}

void HttpAdFetcher::Ping(const std::string& relativeOrAbsolute)
{
    const std::string url = Absolute(relativeOrAbsolute);
    if (!IsWebUrl(url) || !m_Client)
        return;
    engine::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = kPingBodyBytes;
    m_Client->Send(std::move(request), [](engine::HttpResponse) {});
}

} // namespace game
