#include "engine/net/WebUrl.h"

#include "CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine
{
namespace
{
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Owns what the parser hands out.
class UrlHandle
{
public:
    explicit UrlHandle(const CurlLibrary& curl) : m_Curl(curl), m_Handle(curl.url()) {}
    ~UrlHandle()
    {
        if (m_Handle)
            m_Curl.url_cleanup(m_Handle);
    }
    UrlHandle(const UrlHandle&) = delete;
    UrlHandle& operator=(const UrlHandle&) = delete;

    bool Set(const std::string& url) const
    {
        return m_Handle && m_Curl.url_set(m_Handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    }
    std::optional<std::string> Get(CURLUPart part, unsigned int flags = 0) const
    {
        char* content = nullptr;
        if (m_Curl.url_get(m_Handle, part, &content, flags) != CURLUE_OK || !content)
            return std::nullopt;
        std::string text(content);
        m_Curl.free(content);
        return text;
    }

private:
    const CurlLibrary& m_Curl;
    CURLU* m_Handle;
};
} // namespace

std::optional<WebUrl> ParseWebUrl(std::string_view url)
{
    const CurlLibrary* curl = CurlLibrary::Get();
    // A NUL would end the text early for the parser, which would then judge another URL than this one.
    if (!curl || url.find('\0') != std::string_view::npos)
        return std::nullopt;
    const UrlHandle handle(*curl);
    if (!handle.Set(std::string(url)))
        return std::nullopt;
    const std::optional<std::string> scheme = handle.Get(CURLUPART_SCHEME);
    const std::optional<std::string> host = handle.Get(CURLUPART_HOST);
    const std::optional<std::string> port = handle.Get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port)
        return std::nullopt;
    WebUrl parsed{Lowered(*scheme), Lowered(*host), 0};
    if (parsed.scheme != "http" && parsed.scheme != "https")
        return std::nullopt;
    // The parser forgives "https:///host": the host must stand where the text puts it, right after "//".
    const std::size_t authority = parsed.scheme.size() + 3;
    if (url.size() <= authority || url.substr(parsed.scheme.size(), 3) != "://" ||
        std::string_view("/?#\\").find(url[authority]) != std::string_view::npos)
        return std::nullopt;
    const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), parsed.port);
    if (error != std::errc() || end != port->data() + port->size())
        return std::nullopt;
    return parsed;
}

bool IsWebUrlParserAvailable()
{
    return CurlLibrary::Get() != nullptr;
}

} // namespace engine
