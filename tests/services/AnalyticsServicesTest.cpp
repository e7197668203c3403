#include "engine/core/Engine.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/LogCapture.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookAnalyticsMicrosystem.h"
#include "game/services/FirebaseAnalyticsMicrosystem.h"
#include "game/services/HitUploader.h"
#include "game/services/MatomoTracker.h"
#include "game/services/OnlineServices.h"
#include "game/services/SocialClient.h"
#include "game/services/StoredHitQueue.h"
#include "game/services/VisitorId.h"
#include "support/LoopbackServer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using game::AnalyticsManager;

constexpr double kFrame = 1.0 / 60.0;

/// A tracking endpoint and a social endpoint that record what they receive.
class Collector
{
public:
    Collector()
    {
        m_Server.Http().Post("/matomo.php",
                             [this](const httplib::Request& request, httplib::Response& response)
                             {
                                 std::lock_guard lock(m_Mutex);
                                 const nlohmann::json body =
                                     nlohmann::json::parse(request.body, nullptr, false);
                                 if (body.is_discarded() || !body.contains("requests"))
                                 {
                                     response.status = 400;
                                     return;
                                 }
                                 for (const auto& hit : body["requests"])
                                     m_Hits.push_back(hit.get<std::string>());
                                 ++m_Posts;
                                 response.status = m_Status;
                             });
        m_Server.Http().Post("/social",
                             [this](const httplib::Request& request, httplib::Response&)
                             {
                                 std::lock_guard lock(m_Mutex);
                                 m_Activations.push_back(nlohmann::json::parse(request.body, nullptr, false));
                             });
        m_Server.Start();
    }
    // The handlers record into the members below: the server stops before they go.
    ~Collector() { m_Server.Stop(); }
    std::vector<std::string> Hits()
    {
        std::lock_guard lock(m_Mutex);
        return m_Hits;
    }
    int Posts()
    {
        std::lock_guard lock(m_Mutex);
        return m_Posts;
    }
    std::vector<nlohmann::json> Activations()
    {
        std::lock_guard lock(m_Mutex);
        return m_Activations;
    }
    void AnswerWith(int status)
    {
        std::lock_guard lock(m_Mutex);
        m_Status = status;
    }
    std::string Url(const std::string& path) const { return m_Server.Url(path); }

private:
    support::LoopbackServer m_Server;
    std::mutex m_Mutex;
    std::vector<std::string> m_Hits;
    std::vector<nlohmann::json> m_Activations;
    int m_Posts = 0;
    int m_Status = 200;
};

/// A URL on which nothing listens: a server's port, once that server has stopped.
std::string OfflineUrl()
{
    support::LoopbackServer gone;
    gone.Start();
    std::string url = gone.Url("/matomo.php");
    gone.Stop();
    return url;
}

class AnalyticsServicesTest : public testing::Test
{
protected:
    ~AnalyticsServicesTest() override { Stop(); }

    /// A run of the game's analytics: the services with these settings and the manager's object with the
    /// providers whose service is configured, as the main scene builds it.
    void Start(const game::ServiceSettings& settings)
    {
        m_Engine =
            std::make_unique<engine::Engine>(engine::EngineConfig{m_Data.Path(), m_Data.Path() / "assets"});
        m_Services = std::make_unique<game::OnlineServices>(settings, *m_Engine);
        engine::GameObject& object = m_Engine->CreateObject("AnalyticsManager");
        object.AddComponent<game::FirebaseAnalyticsMicrosystem>(m_Services->Analytics());
        object.AddComponent<game::FacebookAnalyticsMicrosystem>(m_Services->Social());
        object.AddComponent<AnalyticsManager>();
        m_Engine->RunFrame(kFrame);
    }
    void Stop()
    {
        m_Services.reset();
        m_Engine.reset();
    }
    bool RunUntil(const std::function<bool()>& done)
    {
        return support::PumpUntil([this] { m_Engine->RunFrame(kFrame); }, done);
    }
    game::FirebaseAnalyticsMicrosystem& Analytics()
    {
        return *AnalyticsManager::Instance()->GetComponent<game::FirebaseAnalyticsMicrosystem>();
    }
    game::FacebookAnalyticsMicrosystem& Social()
    {
        return *AnalyticsManager::Instance()->GetComponent<game::FacebookAnalyticsMicrosystem>();
    }
    game::ServiceSettings Configured()
    {
        game::ServiceSettings settings;
        settings.analyticsUrl = m_Collector.Url("/matomo.php");
        settings.analyticsSiteId = 7;
        settings.socialUrl = m_Collector.Url("/social");
        return settings;
    }

    support::TempDirectory m_Data;
    Collector m_Collector;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<game::OnlineServices> m_Services;
    engine::LogCapture m_Log;
};

TEST_F(AnalyticsServicesTest, ReportsBecomeMatomoEventHitsAndAnAppActivation)
{
    Start(Configured());
    ASSERT_TRUE(RunUntil([&] { return Analytics().IsReady() && Social().IsReady(); }));

    AnalyticsManager::Instance()->ReportLevelStarted(2);
    AnalyticsManager::Instance()->ReportGameplayEnded(3, 1003000);
    AnalyticsManager::Instance()->ReportAppStarted();
    const game::HitUploader& uploader = m_Services->Analytics()->Uploader();
    ASSERT_TRUE(RunUntil([&] { return uploader.Queue().Size() == 0 && !uploader.IsSending(); }))
        << "sent hits leave the queue";
    ASSERT_TRUE(RunUntil([&] { return m_Collector.Activations().size() == 1; }));

    const std::string visitor = m_Services->Analytics()->VisitorId();
    EXPECT_TRUE(game::IsVisitorId(visitor));
    const std::vector<std::string> hits = m_Collector.Hits();
    ASSERT_EQ(hits.size(), 3u);
    const std::string common = "?idsite=7&rec=1&apiv=1&_id=" + visitor + "&rand=";
    for (const std::string& hit : hits)
        EXPECT_EQ(hit.rfind(common, 0), 0u) << hit;
    EXPECT_NE(hits[0].find("&e_c=softland&e_a=level_start&e_n=level%3D2&e_v=2"), std::string::npos)
        << hits[0];
    EXPECT_NE(hits[1].find("&e_a=post_score&e_n=score%3D1003000%3Blevel%3D3&e_v=1003000"), std::string::npos)
        << hits[1];
    EXPECT_NE(hits[2].find("&e_a=app_open"), std::string::npos) << hits[2];
    EXPECT_EQ(hits[2].find("e_n="), std::string::npos) << "the app-open event has no parameters";

    const nlohmann::json activation = m_Collector.Activations().front();
    EXPECT_EQ(activation["event"], "app_activation");
    EXPECT_EQ(activation["app_id"], "softland");
}

TEST_F(AnalyticsServicesTest, AProviderWhoseServiceIsMissingOrUnusableNeverBecomesReady)
{
    game::ServiceSettings settings;
    settings.analyticsUrl = "ftp://127.0.0.1/matomo.php";
    settings.socialUrl = "ftp://127.0.0.1/social";
    Start(settings);
    for (int i = 0; i < 30; ++i)
        m_Engine->RunFrame(kFrame);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error,
                               "Could not resolve all Firebase dependencies: UnsupportedUrl"));
    EXPECT_FALSE(Analytics().IsReady());
    EXPECT_FALSE(Social().IsReady());

    Stop();
    m_Log.Clear();
    Start(game::ServiceSettings{});
    m_Engine->RunFrame(kFrame);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error,
                               "Could not resolve all Firebase dependencies: NotConfigured"));
    AnalyticsManager::Instance()->ReportAppStarted();
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning), 0u)
        << "a provider that is not ready is skipped silently";
}

TEST_F(AnalyticsServicesTest, HitsMadeOfflineAreKeptAcrossARestartAndSentLater)
{
    game::ServiceSettings offline;
    offline.analyticsUrl = OfflineUrl();
    Start(offline);
    ASSERT_TRUE(RunUntil([&] { return Analytics().IsReady(); }));
    AnalyticsManager::Instance()->ReportLevelStarted(0);
    AnalyticsManager::Instance()->ReportLevelStarted(1);
    const game::HitUploader& uploader = m_Services->Analytics()->Uploader();
    ASSERT_TRUE(RunUntil([&] { return !uploader.IsSending() && uploader.NextTryTime() > 0.0; }))
        << "the send fails and waits before the next try";
    EXPECT_EQ(uploader.Queue().Size(), 2u);
    const std::string visitor = m_Services->Analytics()->VisitorId();
    Stop();

    Start(Configured());
    EXPECT_EQ(m_Services->Analytics()->VisitorId(), visitor) << "the visitor id is kept in the data folder";
    ASSERT_TRUE(RunUntil([&] { return m_Collector.Hits().size() == 2; }));
    EXPECT_NE(m_Collector.Hits()[0].find("e_n=level%3D0"), std::string::npos);
    EXPECT_NE(m_Collector.Hits()[1].find("e_n=level%3D1"), std::string::npos);
    EXPECT_EQ(m_Collector.Posts(), 1) << "one bulk request for the waiting batch";
}

TEST(HitUploaderTest, RetriesAfterAGrowingWaitAndDropsABatchTheServerRefusesForGood)
{
    support::TempDirectory data;
    Collector collector;
    engine::MainThreadQueue queue;
    double now = 0.0;
    {
        engine::CurlHttpClient http(queue);
        const std::string url = collector.Url("/matomo.php");
        game::HitUploader uploader(
            http, game::StoredHitQueue(data.Path() / "queue.json", 10),
            [&](const std::vector<std::string>& batch)
            {
                engine::HttpRequest request;
                request.method = "POST";
                request.url = url;
                request.body = nlohmann::json{{"requests", batch}}.dump();
                return request;
            },
            [&] { return now; }, {2, 5.0, 12.0});
        const auto settle = [&]
        { return support::PumpUntil([&] { queue.Drain(); }, [&] { return !uploader.IsSending(); }); };

        collector.AnswerWith(503);
        uploader.Add("?a");
        ASSERT_TRUE(settle());
        EXPECT_EQ(uploader.NextTryTime(), 5.0);
        uploader.Add("?b");
        uploader.Add("?c");
        now = 4.9;
        uploader.Pump();
        EXPECT_FALSE(uploader.IsSending()) << "the wait is not over";
        now = 5.0;
        uploader.Pump();
        ASSERT_TRUE(settle());
        EXPECT_EQ(uploader.NextTryTime(), 15.0) << "the wait doubles";
        now = 15.0;
        uploader.Pump();
        ASSERT_TRUE(settle());
        EXPECT_EQ(uploader.NextTryTime(), 27.0) << "up to its limit";
        EXPECT_EQ(uploader.Queue().Size(), 3u);
        EXPECT_EQ(collector.Posts(), 3);

        collector.AnswerWith(200);
        now = 27.0;
        uploader.Pump();
        ASSERT_TRUE(settle());
        EXPECT_EQ(uploader.Queue().Size(), 0u) << "both batches of two went out one after the other";
        EXPECT_EQ(collector.Hits(),
                  (std::vector<std::string>{"?a", "?a", "?b", "?a", "?b", "?a", "?b", "?c"}))
            << "the first try took the one hit there was; each later one the first two";

        collector.AnswerWith(400);
        engine::LogCapture log;
        uploader.Add("?refused");
        ASSERT_TRUE(settle());
        EXPECT_EQ(uploader.Queue().Size(), 0u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "The server refused 1 hits (HTTP 400); they are dropped"));
    }
}

TEST(StoredHitQueueTest, KeepsTheNewestHitsUpToItsCapacityAcrossReopening)
{
    support::TempDirectory data;
    const std::filesystem::path file = data.Path() / "queue.json";
    {
        game::StoredHitQueue queue(file, 3);
        for (const char* hit : {"1", "2", "3", "4", "5"})
            queue.Push(hit);
        EXPECT_EQ(queue.Front(10), (std::vector<std::string>{"3", "4", "5"}));
        EXPECT_EQ(queue.RemovedCount(), 2u);
        queue.DropFront(1);
    }
    game::StoredHitQueue reopened(file, 3);
    EXPECT_EQ(reopened.Front(10), (std::vector<std::string>{"4", "5"}));
    game::StoredHitQueue smaller(file, 1);
    EXPECT_EQ(smaller.Front(10), (std::vector<std::string>{"5"}));
}

TEST(StoredHitQueueTest, ADamagedFileIsMovedAsideAndTheQueueStartsEmpty)
{
    support::TempDirectory data;
    const std::filesystem::path file = data.Path() / "queue.json";
    for (const char* junk : {"{\"hits\": [1, 2]}", "{\"hits\": [\"a\"", "[]", ""})
    {
        std::ofstream(file) << junk;
        engine::LogCapture log;
        game::StoredHitQueue queue(file, 5);
        EXPECT_EQ(queue.Size(), 0u) << junk;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << junk;
        EXPECT_TRUE(std::filesystem::exists(data.Path() / "queue.json.damaged")) << junk;
        queue.Push("fresh");
        EXPECT_EQ(game::StoredHitQueue(file, 5).Size(), 1u) << junk;
    }
}

TEST(VisitorIdTest, IsKeptAndADamagedOneIsReplaced)
{
    support::TempDirectory data;
    const std::filesystem::path file = data.Path() / "id";
    const std::string first = game::LoadOrCreateVisitorId(file);
    EXPECT_TRUE(game::IsVisitorId(first));
    EXPECT_EQ(game::LoadOrCreateVisitorId(file), first);
    std::ofstream(file) << "not-hex-at-all!!";
    const std::string replaced = game::LoadOrCreateVisitorId(file);
    EXPECT_TRUE(game::IsVisitorId(replaced));
    EXPECT_EQ(game::LoadOrCreateVisitorId(file), replaced);
}

} // namespace
