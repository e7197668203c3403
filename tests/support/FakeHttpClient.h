#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace support
{

/// An HTTP client that serves fixed answers by URL from memory. Completions are posted to a main-thread
/// queue, as the real client does, so they run in the engine's next frame; a URL with no answer gets a
/// 404. Every request is kept, in order, for the test to read.
class FakeHttpClient : public engine::HttpClient
{
public:
    explicit FakeHttpClient(engine::MainThreadQueue& mainThread) : m_MainThread(mainThread) {}

    /// Serves a body with status 200 from now on.
    void Serve(const std::string& url, std::string body) { m_Answers[url] = {200, {}, std::move(body), {}}; }
    /// Answers a URL with a transport error (no connection, timeout, body over the limit).
    void Fail(const std::string& url, std::string error) { m_Answers[url] = {0, {}, {}, std::move(error)}; }
    void Forget(const std::string& url) { m_Answers.erase(url); }

    const std::vector<engine::HttpRequest>& Requests() const { return m_Requests; }
    /// The URLs asked for so far, in order.
    std::vector<std::string> RequestedUrls() const
    {
        std::vector<std::string> urls;
        for (const engine::HttpRequest& request : m_Requests)
            urls.push_back(request.url);
        return urls;
    }
    int CountOf(const std::string& url) const
    {
        int count = 0;
        for (const engine::HttpRequest& request : m_Requests)
            count += request.url == url ? 1 : 0;
        return count;
    }

    void Send(engine::HttpRequest request, Completion onDone) override
    {
        m_Requests.push_back(request);
        engine::HttpResponse response{404, {}, {}, {}};
        if (const auto answer = m_Answers.find(request.url); answer != m_Answers.end())
            response = answer->second;
        if (response.body.size() > request.maxBodyBytes)
            response = {0, {}, {}, "body over the limit"};
        m_MainThread.Post([onDone = std::move(onDone), response = std::move(response)] { onDone(response); });
    }

private:
    engine::MainThreadQueue& m_MainThread;
    std::map<std::string, engine::HttpResponse> m_Answers;
    std::vector<engine::HttpRequest> m_Requests;
};

} // namespace support
