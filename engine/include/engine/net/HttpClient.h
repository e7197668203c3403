#pragma once

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One request. Limits keep a slow or hostile server from holding the game's resources.
struct HttpRequest
{
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 10.0;
    /// A longer body fails the request.
    std::size_t maxBodyBytes = 1024 * 1024;
};

/// What came back. `error` is set when no complete answer arrived (no connection, timeout, TLS failure,
/// body over the limit); then `status` is 0.
struct HttpResponse
{
    int status = 0;
    HttpHeaders headers;
    std::string body;
    std::string error;

    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    /// The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const
    {
        const auto sameWithoutCase = [](std::string_view a, std::string_view b)
        {
            if (a.size() != b.size())
                return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(a[i])) !=
                    std::tolower(static_cast<unsigned char>(b[i])))
                    return false;
            return true;
        };
        for (const auto& [key, value] : headers)
            if (sameWithoutCase(key, name))
                return value;
        return std::nullopt;
    }
};

/// Sends requests off the main thread. `onDone` runs exactly once, on the main thread (through the
/// engine's MainThreadQueue), unless the client is destroyed first; then it never runs.
class HttpClient
{
public:
    using Completion = std::function<void(HttpResponse)>;

    virtual ~HttpClient() = default;
    virtual void Send(HttpRequest request, Completion onDone) = 0;
};

} // namespace engine
