#include "engine/net/CurlHttpClient.h"

#include "engine/net/WebUrl.h"
#include "support/LoopbackServer.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{
using engine::HttpRequest;
using engine::HttpResponse;

class CurlHttpClientTest : public testing::Test
{
protected:
    /// Sends one request and waits for its completion on this (the main) thread.
    std::optional<HttpResponse> Exchange(HttpRequest request)
    {
        std::optional<HttpResponse> answer;
        const std::thread::id mainThread = std::this_thread::get_id();
        m_Client.Send(std::move(request),
                      [&](HttpResponse response)
                      {
                          EXPECT_EQ(std::this_thread::get_id(), mainThread);
                          answer = std::move(response);
                      });
        support::PumpUntil([&] { m_Queue.Drain(); }, [&] { return answer.has_value(); });
        return answer;
    }
    /// The same server under another host name.
    std::string OtherHost() const
    {
        return "http://localhost:" + std::to_string(m_Server.Port()) + "/target";
    }
    HttpRequest Get(const std::string& path) const
    {
        HttpRequest request;
        request.url = m_Server.Url(path);
        return request;
    }

    support::LoopbackServer m_Server;
    support::Gate m_Gate;
    engine::MainThreadQueue m_Queue;
    engine::CurlHttpClient m_Client{m_Queue};
};

TEST_F(CurlHttpClientTest, GetsBodyStatusAndHeadersAndPostsABody)
{
    std::string received;
    m_Server.Http().Get("/doc",
                        [](const httplib::Request& request, httplib::Response& response)
                        {
                            response.set_header("ETag", "\"v1\"");
                            response.set_content("hello " + request.get_header_value("X-Test"), "text/plain");
                        });
    m_Server.Http().Post("/hits",
                         [&](const httplib::Request& request, httplib::Response& response)
                         {
                             received = request.body;
                             response.status = 204;
                         });
    m_Server.Start();

    HttpRequest get = Get("/doc");
    get.headers.emplace_back("X-Test", "there");
    const std::optional<HttpResponse> got = Exchange(get);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->Succeeded()) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello there");
    EXPECT_EQ(got->Header("etag"), "\"v1\"");

    HttpRequest post = Get("/hits");
    post.method = "POST";
    post.body = R"({"requests":[]})";
    const std::optional<HttpResponse> posted = Exchange(post);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 204);
    EXPECT_EQ(received, post.body);
}

TEST_F(CurlHttpClientTest, AnErrorStatusIsAnAnswerButNotASuccess)
{
    m_Server.Start();
    const std::optional<HttpResponse> answer = Exchange(Get("/missing"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    EXPECT_TRUE(answer->error.empty());
    EXPECT_FALSE(answer->Succeeded());
}

TEST_F(CurlHttpClientTest, FailuresComeBackAsErrorsWithoutAStatus)
{
    m_Server.Http().Get("/huge", [](const httplib::Request&, httplib::Response& response)
                        { response.set_content(std::string(3000, 'x'), "text/plain"); });
    m_Server.Http().Get("/streamed",
                        [](const httplib::Request&, httplib::Response& response)
                        {
                            // No length announced: the limit must stop the transfer as the bytes arrive.
                            response.set_chunked_content_provider("text/plain",
                                                                  [](std::size_t, httplib::DataSink& sink)
                                                                  {
                                                                      const std::string block(1000, 'y');
                                                                      return sink.write(block.data(),
                                                                                        block.size());
                                                                  });
                        });
    m_Server.Http().Get("/loop", [&](const httplib::Request&, httplib::Response& response)
                        { response.set_redirect(m_Server.Url("/loop")); });
    m_Server.Http().Get("/slow",
                        [&](const httplib::Request&, httplib::Response& response)
                        {
                            m_Gate.Wait();
                            response.set_content("late", "text/plain");
                        });
    m_Server.Start();

    struct Case
    {
        const char* path;
        double totalTimeout;
    };
    for (const Case& failing :
         {Case{"/huge", 10.0}, Case{"/streamed", 10.0}, Case{"/loop", 10.0}, Case{"/slow", 0.3}})
    {
        HttpRequest request = Get(failing.path);
        request.maxBodyBytes = 2000;
        request.totalTimeoutSeconds = failing.totalTimeout;
        const std::optional<HttpResponse> answer = Exchange(request);
        ASSERT_TRUE(answer) << failing.path;
        EXPECT_FALSE(answer->error.empty()) << failing.path;
        EXPECT_EQ(answer->status, 0) << failing.path;
        EXPECT_TRUE(answer->body.empty()) << failing.path;
    }
}

TEST_F(CurlHttpClientTest, RefusesSchemesOtherThanHttp)
{
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"})
    {
        HttpRequest request;
        request.url = url;
        const std::optional<HttpResponse> answer = Exchange(request);
        ASSERT_TRUE(answer) << url;
        EXPECT_FALSE(answer->error.empty()) << url;
        EXPECT_TRUE(answer->body.empty()) << url;
    }
}

TEST_F(CurlHttpClientTest, FollowsRedirectsOfAGetWithinTheSiteOnlyAndNoneOfAPost)
{
    int posts = 0;
    m_Server.Http().Get("/target", [](const httplib::Request&, httplib::Response& response)
                        { response.set_content("here", "text/plain"); });
    m_Server.Http().Post("/target", [&](const httplib::Request&, httplib::Response&) { ++posts; });
    for (const char* moved : {"/moved", "/elsewhere"})
    {
        m_Server.Http().Get(
            moved, [moved, this](const httplib::Request&, httplib::Response& response)
            { response.set_redirect(std::string(moved) == "/moved" ? "/target" : OtherHost()); });
        m_Server.Http().Post(moved, [](const httplib::Request&, httplib::Response& response)
                             { response.set_redirect("/target", 303); });
    }
    m_Server.Start();

    const std::optional<HttpResponse> followed = Exchange(Get("/moved"));
    ASSERT_TRUE(followed);
    EXPECT_TRUE(followed->Succeeded()) << followed->error;
    EXPECT_EQ(followed->body, "here");

    const std::optional<HttpResponse> refused = Exchange(Get("/elsewhere"));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->error.find("refused the redirect"), std::string::npos) << refused->error;

    HttpRequest post = Get("/moved");
    post.method = "POST";
    post.body = "hits";
    const std::optional<HttpResponse> posted = Exchange(post);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 303) << "the redirect is the answer";
    EXPECT_FALSE(posted->Succeeded());
    EXPECT_EQ(posts, 0) << "nothing reached the redirect's target";
}

TEST(WebUrlTest, RedirectsStayOnTheSiteAndNeverLeaveHttps)
{
    const auto url = [](const char* text) { return engine::ParseWebUrl(text).value(); };
    EXPECT_EQ(url("HTTPS://Cdn.Example/t.json"), (engine::WebUrl{"https", "cdn.example", 443}));
    EXPECT_TRUE(engine::IsAllowedRedirect(url("https://a.example/x"), url("https://a.example:443/y")));
    EXPECT_TRUE(engine::IsAllowedRedirect(url("http://a.example/x"), url("https://a.example/x")));
    EXPECT_FALSE(engine::IsAllowedRedirect(url("https://a.example/x"), url("http://a.example/x")));
    EXPECT_FALSE(engine::IsAllowedRedirect(url("https://a.example/x"), url("https://b.example/x")));
    EXPECT_FALSE(engine::IsAllowedRedirect(url("http://a.example/x"), url("http://a.example:8080/x")));
    for (const char* refused :
         {"ftp://a.example/", "https://", "http://a b/", "file:///etc/passwd", "a.example/x"})
        EXPECT_FALSE(engine::ParseWebUrl(refused)) << refused;
}

TEST(CurlHttpClientShutdown, StopsATransferInFlightWithoutRunningItsCallback)
{
    support::LoopbackServer server;
    support::Gate gate;
    std::atomic<bool> arrived = false;
    server.Http().Get("/held",
                      [&](const httplib::Request&, httplib::Response& response)
                      {
                          arrived = true;
                          gate.Wait();
                          response.set_content("too late", "text/plain");
                      });
    server.Start();
    engine::MainThreadQueue queue;
    bool called = false;
    {
        engine::CurlHttpClient client(queue);
        HttpRequest held;
        held.url = server.Url("/held");
        client.Send(held, [&](HttpResponse) { called = true; });
        HttpRequest queued = held;
        for (int i = 0; i < 4; ++i)
            client.Send(queued, [&](HttpResponse) { called = true; });
        ASSERT_TRUE(support::PumpUntil([] {}, [&] { return arrived.load(); }));
    }
    gate.Open();
    queue.Drain();
    EXPECT_FALSE(called);
}

TEST(CurlHttpClientShutdown, CompletionsPostedBeforeTheEndDoNotRunAfterIt)
{
    support::LoopbackServer server;
    server.Http().Get("/quick", [](const httplib::Request&, httplib::Response& response)
                      { response.set_content("ok", "text/plain"); });
    server.Start();
    engine::MainThreadQueue queue;
    bool called = false;
    {
        engine::CurlHttpClient client(queue);
        HttpRequest request;
        request.url = server.Url("/quick");
        client.Send(request, [&](HttpResponse) { called = true; });
        ASSERT_TRUE(support::PumpUntil([] {}, [&] { return queue.PendingCount() > 0; }));
    }
    queue.Drain();
    EXPECT_FALSE(called);
}

/// The names of the libraries the test program itself was linked against (its DT_NEEDED entries).
std::vector<std::string> LibrariesTheProgramNeeds()
{
    std::vector<std::string> needed;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int
        {
            // The program is the first object listed; the loader has relocated its dynamic section.
            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                    continue;
                const auto* entries =
                    reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                const char* strings = nullptr;
                for (const ElfW(Dyn)* entry = entries; entry->d_tag != DT_NULL; ++entry)
                    if (entry->d_tag == DT_STRTAB)
                        strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
                for (const ElfW(Dyn)* entry = entries; strings && entry->d_tag != DT_NULL; ++entry)
                    if (entry->d_tag == DT_NEEDED)
                        static_cast<std::vector<std::string>*>(out)->emplace_back(strings +
                                                                                  entry->d_un.d_val);
            }
            return 1;
        },
        &needed);
    return needed;
}

bool IsLoaded(std::string_view library)
{
    struct Search
    {
        std::string_view name;
        bool found = false;
    } search{library};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int
        {
            auto& target = *static_cast<Search*>(data);
            target.found =
                target.found || std::string_view(info->dlpi_name).find(target.name) != std::string_view::npos;
            return 0;
        },
        &search);
    return search.found;
}

// Linked, libcurl and its dozen TLS, directory and compression libraries would be mapped at every start,
// megabytes that a game with no online service never uses.
TEST(CurlHttpClientLoading, TheProgramDoesNotLinkLibcurlAndTheFirstClientLoadsIt)
{
    for (const std::string& library : LibrariesTheProgramNeeds())
        EXPECT_EQ(library.find("libcurl"), std::string::npos) << library;
    EXPECT_FALSE(LibrariesTheProgramNeeds().empty()) << "the program's own list was read";

    engine::MainThreadQueue queue;
    engine::CurlHttpClient client(queue);
    EXPECT_TRUE(IsLoaded("libcurl.so.4"));
}

} // namespace
