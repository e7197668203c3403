// In the browser the requests go through fetch, so URLs are read by the browser's own parser.
#include "engine/net/WebUrl.h"

#include <emscripten.h>

#include <array>
#include <cstdlib>
#include <string>

// clang-format off
// Writes "scheme host port" of an http or https URL the browser accepts into out; false for any other text.
EM_JS(bool, softland_read_url, (const char* text, char* out, int size), {
    try {
        const url = new URL(UTF8ToString(text));
        const scheme = url.protocol.slice(0, -1).toLowerCase();
        if ((scheme != "http" && scheme != "https") || url.hostname == "")
            return false;
        const port = url.port != "" ? url.port : (scheme == "https" ? "443" : "80");
        stringToUTF8(scheme + " " + url.hostname.toLowerCase() + " " + port, out, size);
        return true;
    } catch (error) {
        return false;
    }
});
// clang-format on

namespace engine
{

std::optional<WebUrl> ParseWebUrl(std::string_view url)
{
    if (url.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::array<char, 1024> read{};
    if (!softland_read_url(std::string(url).c_str(), read.data(), static_cast<int>(read.size())))
        return std::nullopt;
    const std::string parts(read.data());
    const std::size_t first = parts.find(' ');
    const std::size_t second = first == std::string::npos ? first : parts.find(' ', first + 1);
    if (second == std::string::npos)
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
