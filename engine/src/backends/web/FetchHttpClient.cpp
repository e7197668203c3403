#include "web/FetchHttpClient.h"

#include "engine/net/PlatformHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail
{

struct FetchHttpClient::Shared
{
    explicit Shared(MainThreadQueue& queue) : mainThread(queue) {}
    MainThreadQueue& mainThread;
};

namespace
{

// What one transfer keeps until the browser answers: the request's strings must outlive the call.
struct Transfer
{
    std::weak_ptr<FetchHttpClient::Shared> client;
    HttpClient::Completion onDone;
    std::string method;
    std::string body;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerPointers;
    std::size_t maxBodyBytes = 0;
};

HttpHeaders ResponseHeaders(emscripten_fetch_t* fetch)
{
    HttpHeaders headers;
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0)
        return headers;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    text.resize(std::strlen(text.c_str()));
    std::string_view rest = text;
    while (!rest.empty())
    {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return headers;
}

HttpResponse ResponseOf(emscripten_fetch_t* fetch, const Transfer& transfer)
{
    HttpResponse response;
    // The browser reports a failed connection, a refused cross-origin answer and a timeout alike: no
    // status at all.
    if (fetch->status == 0)
    {
        response.error = "no answer from " + std::string(fetch->url ? fetch->url : "the server");
        return response;
    }
    if (static_cast<std::size_t>(fetch->numBytes) > transfer.maxBodyBytes)
    {
        response.error = "the answer is longer than " + std::to_string(transfer.maxBodyBytes) + " bytes";
        return response;
    }
    response.status = fetch->status;
    response.headers = ResponseHeaders(fetch);
    if (fetch->data && fetch->numBytes > 0)
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    return response;
}

// Success and failure end the same way: an HTTP error status is still an answer for the caller to read.
void Finished(emscripten_fetch_t* fetch)
{
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    HttpResponse response = ResponseOf(fetch, *transfer);
    emscripten_fetch_close(fetch);
    const std::shared_ptr<FetchHttpClient::Shared> client = transfer->client.lock();
    if (!client)
        return;
    client->mainThread.Post(
        [weak = transfer->client, onDone = std::move(transfer->onDone),
         response = std::move(response)]() mutable
        {
            if (weak.lock())
                onDone(std::move(response));
        });
}

} // namespace

FetchHttpClient::FetchHttpClient(MainThreadQueue& mainThread) : m_Shared(std::make_shared<Shared>(mainThread))
{
}

FetchHttpClient::~FetchHttpClient() = default;

void FetchHttpClient::Send(HttpRequest request, Completion onDone)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->client = m_Shared;
    transfer->onDone = std::move(onDone);
    transfer->method = std::move(request.method);
    transfer->body = std::move(request.body);
    transfer->maxBodyBytes = request.maxBodyBytes;
    for (auto& [name, value] : request.headers)
    {
        transfer->headerTexts.push_back(std::move(name));
        transfer->headerTexts.push_back(std::move(value));
    }
    for (const std::string& text : transfer->headerTexts)
        transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, transfer->method.c_str(), sizeof(attributes.requestMethod) - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.requestHeaders = transfer->headerPointers.data();
    if (!transfer->body.empty())
    {
        attributes.requestData = transfer->body.data();
        attributes.requestDataSize = transfer->body.size();
    }
    attributes.timeoutMSecs = static_cast<unsigned long>(request.totalTimeoutSeconds * 1000.0);
    attributes.onsuccess = Finished;
    attributes.onerror = Finished;
    attributes.userData = transfer.release();
    emscripten_fetch(&attributes, request.url.c_str());
}

} // namespace engine::detail

namespace engine
{

std::unique_ptr<HttpClient> CreatePlatformHttpClient(MainThreadQueue& mainThread)
{
    return std::make_unique<detail::FetchHttpClient>(mainThread);
}

} // namespace engine
