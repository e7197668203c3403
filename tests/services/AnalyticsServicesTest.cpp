#include "engine/net/CurlHttpClient.h"
#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookAnalyticsMicrosystem.h"
#include "game/services/FirebaseAnalyticsMicrosystem.h"
#include "game/services/HitUploader.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/MatomoTracker.h"
#include "game/services/OnlineServices.h"
#include "game/services/SocialClient.h"
#include "game/services/StoredHitQueue.h"
#include "game/services/VisitorId.h"
#include "support/FakeHttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
                                 m_UserAgent = request.get_header_value("User-Agent");
                                 response.status = m_Status;
                             });
        m_Server.Http().Post("/moved", [](const httplib::Request&, httplib::Response& response)
                             { response.set_redirect("/matomo.php", 302); });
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
    std::string UserAgent()
    {
        std::lock_guard lock(m_Mutex);
        return m_UserAgent;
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
    std::string m_UserAgent;
};

std::vector<std::string> Texts(const std::vector<game::StoredHit>& hits)
{
    std::vector<std::string> texts;
    for (const game::StoredHit& hit : hits)
        texts.push_back(hit.text);
    return texts;
}

/// Whether a line of this level holding this part was logged.
bool Mentions(const engine::LogCapture& log, engine::LogLevel level, std::string_view part)
{
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == level && entry.text.find(part) != std::string::npos)
            return true;
    return false;
}

/// An HTTP client that keeps each request and its completion until the test answers it.
class HeldHttpClient : public engine::HttpClient
{
public:
    void Send(engine::HttpRequest request, Completion onDone) override
    {
        m_Requests.push_back(std::move(request));
        m_Pending.push_back(std::move(onDone));
    }
    void AnswerOldest(int status)
    {
        const Completion done = std::move(m_Pending.front());
        m_Pending.erase(m_Pending.begin());
        done(engine::HttpResponse{status, {}, {}, {}});
    }
    std::size_t Waiting() const { return m_Pending.size(); }

private:
    std::vector<engine::HttpRequest> m_Requests;
    std::vector<Completion> m_Pending;
};

game::HitUploader HeldUploader(HeldHttpClient& http, const std::filesystem::path& file, std::size_t capacity)
{
    return game::HitUploader(
        http, game::StoredHitQueue(file, capacity),
        [](const std::vector<game::StoredHit>&) { return engine::HttpRequest{}; }, [] { return 0.0; },
        game::HitUploader::Options{});
}

game::StoredHits StoredIn(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return game::ParseStoredHits(text).value_or(game::StoredHits{});
}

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
    AnalyticsManager::Instance()->ReportGameplayEnded(3, 450);
    AnalyticsManager::Instance()->ReportAppStarted();
    const game::HitUploader& uploader = m_Services->Analytics()->Uploader();
    ASSERT_TRUE(RunUntil([&] { return uploader.Queue().Size() == 0 && !uploader.IsSending(); }))
        << "sent hits leave the queue";
    ASSERT_TRUE(RunUntil([&] { return m_Collector.Activations().size() == 1; }));

    const std::string visitor = m_Services->Analytics()->VisitorId();
    EXPECT_TRUE(game::IsVisitorId(visitor));
    const std::vector<std::string> hits = m_Collector.Hits();
    ASSERT_EQ(hits.size(), 4u);
    const std::string common = "?idsite=7&rec=1&apiv=1&_id=" + visitor + "&rand=";
    for (const std::string& hit : hits)
    {
        EXPECT_EQ(hit.rfind(common, 0), 0u) << hit;
        EXPECT_NE(hit.find("&cdt="), std::string::npos) << "each hit carries its own time: " << hit;
    }
    const std::string levelPage = "&url=app%3A%2F%2Fsoftland%2Flevel%2F3&e_c=softland";
    EXPECT_NE(hits[0].find(levelPage + "&e_a=level_start&e_n=level%3D2&e_v=2"), std::string::npos)
        << "the start of the level of index 2 is on the page of level 3: " << hits[0];
    EXPECT_NE(hits[1].find(levelPage + "&e_a=post_score&e_n=landing&e_v=3000"), std::string::npos)
        << "a landing is named, and its value is the points alone: " << hits[1];
    EXPECT_NE(hits[2].find(levelPage + "&e_a=post_score&e_n=crash&e_v=450"), std::string::npos) << hits[2];
    EXPECT_NE(hits[3].find("&url=app%3A%2F%2Fsoftland%2F&e_c=softland&e_a=app_open"), std::string::npos)
        << hits[3];
    EXPECT_EQ(hits[3].find("e_n="), std::string::npos) << "the app-open event has no parameters";
    EXPECT_EQ(m_Collector.UserAgent().rfind("Softland/", 0), 0u) << m_Collector.UserAgent();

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
            [&](const std::vector<game::StoredHit>& batch)
            {
                engine::HttpRequest request;
                request.method = "POST";
                request.url = url;
                request.body = nlohmann::json{{"requests", Texts(batch)}}.dump();
                return request;
            },
            [&] { return now; }, {2, 5.0, 12.0, {}});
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

TEST_F(AnalyticsServicesTest, AHitOnItsWayWhenTheGameEndsIsAnsweredFirstAndNotSentAgain)
{
    Start(Configured());
    ASSERT_TRUE(RunUntil([&] { return Analytics().IsReady(); }));
    AnalyticsManager::Instance()->ReportLevelStarted(0);
    ASSERT_TRUE(m_Services->Analytics()->Uploader().IsSending());
    Stop();
    EXPECT_TRUE(StoredIn(m_Data.Path() / game::MatomoTracker::kQueueFileName).hits.empty())
        << "the end of the run waited for the answer";
    EXPECT_EQ(m_Collector.Hits().size(), 1u);

    Start(Configured());
    for (int i = 0; i < 10; ++i)
        m_Engine->RunFrame(kFrame);
    EXPECT_EQ(m_Collector.Posts(), 1) << "nothing is sent again at the next start";
}

TEST_F(AnalyticsServicesTest, AnEndpointThatRedirectsKeepsTheHitsForTheNextTry)
{
    game::ServiceSettings settings = Configured();
    settings.analyticsUrl = m_Collector.Url("/moved");
    Start(settings);
    ASSERT_TRUE(RunUntil([&] { return Analytics().IsReady(); }));
    AnalyticsManager::Instance()->ReportLevelStarted(0);
    const game::HitUploader& uploader = m_Services->Analytics()->Uploader();
    ASSERT_TRUE(RunUntil([&] { return !uploader.IsSending(); }));
    EXPECT_EQ(uploader.Queue().Size(), 1u);
    EXPECT_GT(uploader.NextTryTime(), 0.0);
    EXPECT_TRUE(m_Collector.Hits().empty()) << "the batch did not follow the redirect";
}

TEST(HitUploaderTest, AHitTheCapTakesFromASendOnItsWayIsNotTakenAgainByItsAnswer)
{
    support::TempDirectory data;
    HeldHttpClient http;
    game::HitUploader uploader = HeldUploader(http, data.Path() / "queue.json", 2);
    for (const char* hit : {"?a", "?b", "?c", "?d"})
        uploader.Add(hit);
    ASSERT_EQ(http.Waiting(), 1u) << "one send at a time, and ?a is on its way";
    http.AnswerOldest(200);
    EXPECT_EQ(Texts(uploader.Queue().Front(10)), (std::vector<std::string>{"?c", "?d"}));
}

TEST(HitUploaderTest, ASendOnItsWayIsMarkedInTheFileSoThatARunCutShortDoesNotSendItAgain)
{
    support::TempDirectory data;
    const std::filesystem::path file = data.Path() / "queue.json";
    HeldHttpClient http;
    game::HitUploader uploader = HeldUploader(http, file, 10);
    uploader.Add("?a");
    uploader.Add("?b");
    EXPECT_EQ(StoredIn(file).sending, 1u);

    // What a killed run leaves: the file as it is while ?a is on its way.
    const std::filesystem::path killed = data.Path() / "killed.json";
    std::filesystem::copy_file(file, killed);
    engine::LogCapture log;
    const game::StoredHitQueue next(killed, 10);
    EXPECT_EQ(Texts(next.Front(10)), (std::vector<std::string>{"?b"}));
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning,
                         "1 hits of " + killed.string() + " were on their way when the game last ended"));
    EXPECT_EQ(StoredIn(killed).hits.size(), 1u) << "the drop is stored";

    http.AnswerOldest(503);
    EXPECT_EQ(StoredIn(file).sending, 0u) << "a failed send waits for the next try, unmarked";
    EXPECT_EQ(uploader.Queue().Size(), 2u);
}

TEST(MatomoTrackerTest, HitsKeepTheirTimeAndThoseTooOldForTheServerAreDropped)
{
    support::TempDirectory data;
    // A queue left by an older version, whose hits carry no time.
    std::ofstream(data.Path() / game::MatomoTracker::kQueueFileName) << R"({"hits": ["?older"]})";
    engine::MainThreadQueue mainThread;
    support::FakeHttpClient http(mainThread);
    const std::string url = "http://127.0.0.1/matomo.php";
    http.Fail(url, "offline");
    double now = 0.0;
    std::int64_t wall = 1800000000;
    game::MatomoTracker tracker(
        http, mainThread, url, 1, data.Path(), [&] { return now; }, {}, [&] { return wall; });
    tracker.LogEvent(game::MatomoTracker::kAppOpenEvent);
    mainThread.Drain();
    const std::int64_t dayLater = wall + game::MatomoTracker::kMaxHitAgeSeconds + 1;
    wall = dayLater;
    tracker.LogEvent(game::MatomoTracker::kLevelStartEvent, {{"level", 0}});

    http.Serve(url, "");
    now = 100.0;
    engine::LogCapture log;
    tracker.Pump();
    mainThread.Drain();
    EXPECT_EQ(tracker.Uploader().Queue().Size(), 0u);
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning, "1 waiting hits are too old"));
    const nlohmann::json sent = nlohmann::json::parse(http.Requests().back().body)["requests"];
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "?older");
    const std::string dated = sent[1].get<std::string>();
    EXPECT_NE(dated.find("e_a=level_start"), std::string::npos) << dated;
    EXPECT_TRUE(dated.ends_with("&cdt=" + std::to_string(dayLater))) << dated;
}

TEST(StoredHitQueueTest, KeepsTheNewestHitsUpToItsCapacityAcrossReopening)
{
    support::TempDirectory data;
    const std::filesystem::path file = data.Path() / "queue.json";
    {
        game::StoredHitQueue queue(file, 3);
        for (const char* hit : {"1", "2", "3", "4", "5"})
            queue.Push(hit);
        EXPECT_EQ(Texts(queue.Front(10)), (std::vector<std::string>{"3", "4", "5"}));
        queue.MarkSending(1);
        queue.DropSending();
    }
    game::StoredHitQueue reopened(file, 3);
    EXPECT_EQ(Texts(reopened.Front(10)), (std::vector<std::string>{"4", "5"}));
    game::StoredHitQueue smaller(file, 1);
    EXPECT_EQ(Texts(smaller.Front(10)), (std::vector<std::string>{"5"}));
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
        EXPECT_TRUE(std::filesystem::exists(data.Path() / "queue.json.corrupt")) << junk;
        std::filesystem::remove(data.Path() / "queue.json.corrupt");
        queue.Push("fresh");
        EXPECT_EQ(game::StoredHitQueue(file, 5).Size(), 1u) << junk;
    }
}

TEST(StoredHitQueueTest, AFailedStoreWarnsOnceNamingTheQueueFile)
{
    support::TempDirectory data;
    std::ofstream(data.Path() / "not-a-folder") << "x";
    const std::filesystem::path file = data.Path() / "not-a-folder" / "queue.json";
    engine::LogCapture log;
    game::StoredHitQueue queue(file, 5);
    for (const char* hit : {"?a", "?b", "?c"})
        queue.Push(hit);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Could not store the waiting hits in " + file.string() +
                         " (Not a directory); they are kept for this run only, until a store succeeds"))
        << "the queue file is named, not the writer's temporary one";
    EXPECT_EQ(queue.Size(), 3u) << "the hits are kept for this run";
}

/// A loader of a file the services keep in the data folder: loads it and says whether it came up empty.
struct StoredFileLoader
{
    const char* name;
    const char* fileName;
    std::function<bool(const std::filesystem::path& data)> loadsNothing;
};

class StoredFileRefused : public testing::TestWithParam<std::tuple<StoredFileLoader, const char*>>
{
};

TEST_P(StoredFileRefused, AtOnceWithAWarningNamingItAndIsSetAside)
{
    const auto& [loader, kind] = GetParam();
    support::TempDirectory data;
    const std::filesystem::path file = data.Path() / loader.fileName;
    const std::string what = kind;
    if (what == "fifo")
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else if (what == "zero")
        std::filesystem::create_symlink("/dev/zero", file);
    else
    {
        std::ofstream(file) << "{";
        std::filesystem::resize_file(file, 64 * 1024 * 1024);
    }
    engine::LogCapture log;
    EXPECT_TRUE(loader.loadsNothing(data.Path()));
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Warning, file.string() + " is unusable because it "));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file.string() + ".corrupt")));
}

const StoredFileLoader kStoredFileLoaders[] = {
    {"HitQueue", "analytics-queue.json",
     [](const std::filesystem::path& data)
     { return game::StoredHitQueue(data / "analytics-queue.json", 10).Size() == 0; }},
    {"VisitorId", "analytics-visitor-id",
     [](const std::filesystem::path& data)
     { return game::IsVisitorId(game::LoadOrCreateVisitorId(data / "analytics-visitor-id")); }},
    {"TuningValues", game::HttpRemoteConfig::kStoredValuesName,
     [](const std::filesystem::path& data)
     {
         engine::MainThreadQueue mainThread;
         support::FakeHttpClient http(mainThread);
         const game::HttpRemoteConfig config(http, mainThread, "http://127.0.0.1/tuning.json", data,
                                             [] { return 0.0; });
         return config.ActiveValues().empty();
     }},
};

INSTANTIATE_TEST_SUITE_P(ServiceFiles, StoredFileRefused,
                         testing::Combine(testing::ValuesIn(kStoredFileLoaders),
                                          testing::Values("fifo", "zero", "huge")),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param);
                         });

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
