// In the browser the requests go through fetch, so URLs are read by the browser's own parser.
#include "engine/net/WebUrl.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace engine
{
namespace
{
// "scheme host port" of an http or https URL the browser accepts, or an empty text; the caller frees it.
EM_JS(char*, SoftlandReadUrl, (const char* text), {
    try
    {
        const url = new URL(UTF8ToString(text));
        const scheme = url.protocol.replace(/ : $ /, "").toLowerCase();
        if ((scheme != "http" && scheme != "https") || url.hostname == "")
            return stringToNewUTF8("");
        const port = url.port != "" ? url.port : (scheme == "https" ? "443" : "80");
        return stringToNewUTF8(scheme + " " + url.hostname.toLowerCase() + " " + port);
    }
    catch (error)
    {
        return stringToNewUTF8("");
    }
});
} // namespace

std::optional<WebUrl> ParseWebUrl(std::string_view url)
{
    if (url.find('\0') != std::string_view::npos)
        return std::nullopt;
    char* read = SoftlandReadUrl(std::string(url).c_str());
    const std::string parts = read ? read : "";
    std::free(read);
    const std::size_t first = parts.find(' ');
    const std::size_t second = parts.find(' ', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return std::nullopt;
    WebUrl parsed{parts.substr(0, first), parts.substr(first + 1, second - first - 1), 0};
    // As on the desktop, the host must stand right after "//".
    const std::size_t authority = parsed.scheme.size() + 3;
    if (url.size() <= authority || url.substr(parsed.scheme.size(), 3) != "://" ||
        std::string_view("/?#\\").find(url[authority]) != std::string_view::npos)
        return std::nullopt;
    parsed.port = std::atoi(parts.c_str() + second + 1);
    return parsed;
}

bool IsWebUrlParserAvailable()
{
    return true;
}

} // namespace engine
