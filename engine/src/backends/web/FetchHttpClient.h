#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"

#include <memory>

namespace engine::detail
{

/// HttpClient on the browser's fetch (emscripten's fetch API): the browser runs the transfers, so there
/// are no worker threads; each completion is posted to the main-thread queue as the desktop client's are.
/// The browser applies its own rules on top: cross-origin servers must allow the page (CORS), and the
/// answer's headers are only those the server exposes. Once the client is destroyed, no completion runs.
class FetchHttpClient final : public HttpClient
{
public:
    explicit FetchHttpClient(MainThreadQueue& mainThread);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Send(HttpRequest request, Completion onDone) override;

    struct Shared;

private:
    std::shared_ptr<Shared> m_Shared;
};

} // namespace engine::detail
