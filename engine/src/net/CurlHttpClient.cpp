#include "engine/net/CurlHttpClient.h"

#include "CurlLibrary.h"
#include "engine/net/WebUrl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace engine
{
namespace
{
// A header block beyond this is junk from the server, not an answer worth reading.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// How long a worker waits on its sockets before it looks at the stop flag again; the destructor wakes it
// sooner.
constexpr int kPollMilliseconds = 1000;

long Milliseconds(double seconds)
{
    return std::max(1L, std::lround(seconds * 1000.0));
}

struct Transfer
{
    const HttpRequest* request = nullptr;
    HttpResponse response;
    std::size_t headerBytes = 0;
    bool bodyTooLong = false;
    bool headersTooLong = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.response.body.size() + bytes > transfer.request->maxBodyBytes)
    {
        transfer.bodyTooLong = true;
        return 0; // makes libcurl abort the transfer
    }
    transfer.response.body.append(data, bytes);
    return bytes;
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    transfer.headerBytes += bytes;
    if (transfer.headerBytes > kMaxHeaderBytes)
    {
        transfer.headersTooLong = true;
        return 0;
    }
    const std::string_view line(data, bytes);
    // Each response of a redirect chain starts with its status line; only the last one's headers count.
    if (line.rfind("HTTP/", 0) == 0)
    {
        transfer.response.headers.clear();
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos)
        transfer.response.headers.emplace_back(Trimmed(line.substr(0, colon)),
                                               Trimmed(line.substr(colon + 1)));
    return bytes;
}

struct EasyHandle
{
    const CurlLibrary& curl;
    CURL* handle = curl.easy_init();
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    explicit EasyHandle(const CurlLibrary& library) : curl(library) {}
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;
    ~EasyHandle()
    {
        curl.slist_free_all(headers);
        if (handle)
            curl.easy_cleanup(handle);
    }
};

template <class Value> void Set(EasyHandle& easy, CURLoption option, Value value)
{
    easy.curl.easy_setopt(easy.handle, option, value);
}

void Configure(EasyHandle& easy, Transfer& transfer)
{
    const HttpRequest& request = *transfer.request;
    Set(easy, CURLOPT_URL, request.url.c_str());
    Set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one at a time, so that each can be checked first (see Perform).
    Set(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals are process-wide; a timeout must not raise one in a worker thread.
    Set(easy, CURLOPT_NOSIGNAL, 1L);
    Set(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    Set(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.totalTimeoutSeconds));
    Set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    Set(easy, CURLOPT_ERRORBUFFER, easy.errorText);
    Set(easy, CURLOPT_WRITEFUNCTION, OnBody);
    Set(easy, CURLOPT_WRITEDATA, &transfer);
    Set(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    Set(easy, CURLOPT_HEADERDATA, &transfer);

    for (const auto& [name, value] : request.headers)
        easy.headers = easy.curl.slist_append(easy.headers, (name + ": " + value).c_str());
    if (easy.headers)
        Set(easy, CURLOPT_HTTPHEADER, easy.headers);

    if (request.method == "POST")
    {
        Set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        Set(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    else if (request.method != "GET")
    {
        Set(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty())
        {
            Set(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
    }
}

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpResponse Failed(std::string error)
{
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::string ErrorText(CURLcode code, const EasyHandle& easy, const Transfer& transfer)
{
    if (transfer.bodyTooLong || code == CURLE_FILESIZE_EXCEEDED)
        return "the body is longer than " + std::to_string(transfer.request->maxBodyBytes) + " bytes";
    if (transfer.headersTooLong)
        return "the headers are longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
    std::string text = easy.curl.easy_strerror(code);
    if (easy.errorText[0] != '\0')
        text += std::string(": ") + easy.errorText;
    return text;
}
} // namespace

struct CurlHttpClient::Worker
{
    const CurlLibrary& curl;
    CURLM* multi = curl.multi_init();
    std::thread thread;

    explicit Worker(const CurlLibrary& library) : curl(library) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker()
    {
        if (multi)
            curl.multi_cleanup(multi);
    }

    /// Runs a request to its end, or until stopping is set (then the response says so). A GET follows
    /// redirects that IsAllowedRedirect allows, up to kMaxRedirects; any other redirect fails it. Other
    /// methods follow none: their body was meant for the address they were sent to, and the redirect
    /// comes back as the answer.
    HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>& stopping)
    {
        HttpRequest hop = request;
        for (long redirects = 0;; ++redirects)
        {
            std::string target;
            HttpResponse response = PerformOnce(hop, stopping, target);
            if (target.empty() || !IsRedirect(response.status) || request.method != "GET")
                return response;
            if (redirects == CurlHttpClient::kMaxRedirects)
                return Failed("more than " + std::to_string(CurlHttpClient::kMaxRedirects) + " redirects");
            const std::optional<WebUrl> from = ParseWebUrl(hop.url);
            const std::optional<WebUrl> to = ParseWebUrl(target);
            if (!from || !to || !IsAllowedRedirect(*from, *to))
                return Failed("refused the redirect from " + hop.url + " to " + target +
                              ": only redirects within the same site, or from http to https, are followed");
            hop.url = std::move(target);
        }
    }

    /// Runs one transfer; a redirect's absolute target goes to redirectTarget.
    HttpResponse PerformOnce(const HttpRequest& request, const std::atomic<bool>& stopping,
                             std::string& redirectTarget)
    {
        Transfer transfer;
        transfer.request = &request;
        EasyHandle easy(curl);
        if (!easy.handle || !multi)
        {
            transfer.response.error = "the HTTP library could not start a transfer";
            return transfer.response;
        }
        Configure(easy, transfer);
        curl.multi_add_handle(multi, easy.handle);

        CURLcode result = CURLE_OK;
        bool finished = false;
        while (!finished)
        {
            int running = 0;
            if (curl.multi_perform(multi, &running) != CURLM_OK)
            {
                result = CURLE_FAILED_INIT;
                break;
            }
            int queued = 0;
            while (CURLMsg* message = curl.multi_info_read(multi, &queued))
                if (message->msg == CURLMSG_DONE)
                {
                    result = message->data.result;
                    finished = true;
                }
            if (finished)
                break;
            if (stopping.load())
            {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            curl.multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        curl.multi_remove_handle(multi, easy.handle);

        if (result != CURLE_OK)
        {
            transfer.response.error = ErrorText(result, easy, transfer);
            transfer.response.status = 0;
            transfer.response.body.clear();
            return transfer.response;
        }
        long status = 0;
        curl.easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &status);
        transfer.response.status = static_cast<int>(status);
        char* target = nullptr;
        if (curl.easy_getinfo(easy.handle, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            redirectTarget = target;
        return transfer.response;
    }
};

CurlHttpClient::CurlHttpClient(MainThreadQueue& mainThread, int workerCount)
    : m_MainThread(mainThread), m_Curl(CurlLibrary::Get())
{
    if (!m_Curl)
        return;
    const int count = std::max(1, workerCount);
    for (int i = 0; i < count; ++i)
        m_Workers.push_back(std::make_unique<Worker>(*m_Curl));
    // Threads start only once every worker exists, so the destructor always sees a complete list.
    for (auto& worker : m_Workers)
        worker->thread = std::thread([this, &target = *worker] { Work(target); });
}

CurlHttpClient::~CurlHttpClient()
{
    *m_Alive = false;
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Jobs.clear();
    }
    m_Wake.notify_all();
    for (auto& worker : m_Workers)
        if (worker->multi)
            m_Curl->multi_wakeup(worker->multi);
    for (auto& worker : m_Workers)
        if (worker->thread.joinable())
            worker->thread.join();
}

void CurlHttpClient::Send(HttpRequest request, Completion onDone)
{
    if (!m_Curl)
    {
        HttpResponse failed;
        failed.error = std::string("the HTTP library ") + CurlLibraryFile + " is not available";
        m_MainThread.Post(
            [alive = m_Alive, onDone = std::move(onDone), result = std::move(failed)]() mutable
            {
                if (*alive && onDone)
                    onDone(std::move(result));
            });
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back({std::move(request), std::move(onDone)});
    }
    m_Wake.notify_one();
}

bool CurlHttpClient::TakeJob(Job& job)
{
    std::unique_lock lock(m_Mutex);
    m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
    if (m_Stopping)
        return false;
    job = std::move(m_Jobs.front());
    m_Jobs.pop_front();
    return true;
}

void CurlHttpClient::Work(Worker& worker)
{
    Job job;
    while (TakeJob(job))
    {
        HttpResponse response = worker.Perform(job.request, m_Stopping);
        if (m_Stopping)
            return;
        m_MainThread.Post(
            [alive = m_Alive, onDone = std::move(job.onDone), result = std::move(response)]() mutable
            {
                if (*alive && onDone)
                    onDone(std::move(result));
            });
    }
}

} // namespace engine
