#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

struct CurlLibrary;

/// HttpClient on libcurl, which it loads when the first client is made (a request then fails with an
/// error when the library is missing). A few worker threads take queued requests one at a time; each
/// completion is posted to the main-thread queue. Only http and https are spoken, TLS certificates and host
/// names are always checked. A GET follows at most 5 redirects, each within the same site or from http
/// to https on the same host (never from https to http, never to another host); a POST follows none and
/// gets the redirect itself as its answer.
///
/// Create and destroy it on the main thread, and keep the queue alive longer than the client: the
/// destructor aborts transfers in flight, drops queued requests and makes completions already posted
/// do nothing, so no callback runs once it has returned.
class CurlHttpClient final : public HttpClient
{
public:
    explicit CurlHttpClient(MainThreadQueue& mainThread, int workerCount = 2);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, Completion onDone) override;

    /// Redirects followed before a request fails.
    static constexpr long kMaxRedirects = 5;

private:
    struct Job
    {
        HttpRequest request;
        Completion onDone;
    };
    struct Worker;

    void Work(Worker& worker);
    bool TakeJob(Job& job);

    MainThreadQueue& m_MainThread;
    const CurlLibrary* m_Curl;
    // Read by completions on the main thread; cleared by the destructor there, so no race with Drain.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    std::atomic<bool> m_Stopping{false};
    std::vector<std::unique_ptr<Worker>> m_Workers;
};

} // namespace engine
