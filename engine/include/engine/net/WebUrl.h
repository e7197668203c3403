#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The parts of an http or https URL that say where a request goes.
struct WebUrl
{
    /// "http" or "https".
    std::string scheme;
    /// In lower case, as names of hosts compare.
    std::string host;
    /// The port given, or the scheme's own.
    int port = 0;

    friend bool operator==(const WebUrl&, const WebUrl&) = default;
};

/// Reads a URL with the HTTP library's own parser, so that what it accepts is what the requests will
/// use: nullopt when it refuses the text, or when the URL is not http or https (in any case) with a host.
/// Also nullopt when the library is missing (see IsWebUrlParserAvailable).
std::optional<WebUrl> ParseWebUrl(std::string_view url);

/// Whether ParseWebUrl can run: the HTTP library is loaded, or can be.
bool IsWebUrlParserAvailable();

/// Whether a redirect from one URL to another may be followed: to the same scheme, host and port, or from
/// http to https on the same host. Anything else could hand the request to someone the game was not
/// told of, or take an https request back to plain http.
bool IsAllowedRedirect(const WebUrl& from, const WebUrl& to);

} // namespace engine
