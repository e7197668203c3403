#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "game/app/ServiceEventReporter.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/OnlineServices.h"
#include "support/LoopbackServer.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace
{
using game::FirebaseRemoteConfigManager;

constexpr double kFrame = 1.0 / 60.0;

/// What the tuning server answers, changeable while it runs.
struct Answer
{
    int status = 200;
    std::string body;
    std::string etag;
};

class RemoteConfigFetchTest : public testing::Test
{
protected:
    RemoteConfigFetchTest()
    {
        m_Server.Http().Get("/tuning.json",
                            [this](const httplib::Request& request, httplib::Response& response)
                            {
                                if (m_HoldRequests)
                                    m_Gate.Wait();
                                std::lock_guard lock(m_Mutex);
                                ++m_Requests;
                                m_IfNoneMatch.push_back(request.get_header_value("If-None-Match"));
                                if (!m_Answer.etag.empty() &&
                                    request.get_header_value("If-None-Match") == m_Answer.etag)
                                {
                                    response.status = 304;
                                    return;
                                }
                                response.status = m_Answer.status;
                                if (!m_Answer.etag.empty())
                                    response.set_header("ETag", m_Answer.etag);
                                response.set_content(m_Answer.body, "application/json");
                            });
        m_Server.Http().Get("/loop", [this](const httplib::Request&, httplib::Response& response)
                            { response.set_redirect(m_Server.Url("/loop")); });
        m_Server.Start();
    }
    // The server's handlers read the answer and the counters: it stops before they go.
    ~RemoteConfigFetchTest() override
    {
        Stop();
        m_Server.Stop();
    }

    void Serve(Answer answer)
    {
        std::lock_guard lock(m_Mutex);
        m_Answer = std::move(answer);
    }
    int Requests()
    {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }
    std::vector<std::string> IfNoneMatchSent()
    {
        std::lock_guard lock(m_Mutex);
        return m_IfNoneMatch;
    }

    /// Starts a run of the game's services: an engine on the test's data folder, the services pointed at
    /// the given URL (the tuning document by default) and the manager.
    void Start(std::optional<std::string> url = std::nullopt)
    {
        m_Engine =
            std::make_unique<engine::Engine>(engine::EngineConfig{m_Data.Path(), m_Data.Path() / "assets"});
        game::ServiceSettings settings;
        settings.remoteConfigUrl = url ? *url : m_Server.Url("/tuning.json");
        m_Services = std::make_unique<game::OnlineServices>(settings, *m_Engine);
        m_Engine->CreateObject("FirebaseRemoteConfigManager")
            .AddComponent<FirebaseRemoteConfigManager>(m_Services->Context());
        m_Activations = 0;
        if (const std::shared_ptr<game::HttpRemoteConfig>& service = m_Services->RemoteConfig())
            service->Activated().Subscribe([this](const game::HttpRemoteConfig::Values&)
                                           { ++m_Activations; });
    }
    void Stop()
    {
        m_Gate.Open();
        m_Services.reset();
        m_Engine.reset();
    }

    void RunSeconds(double seconds, double frame = kFrame)
    {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i)
            m_Engine->RunFrame(frame);
    }
    /// Runs frames until the condition holds (bounded), as a game waiting for the network would.
    bool RunUntil(const std::function<bool()>& done)
    {
        return support::PumpUntil([this] { m_Engine->RunFrame(kFrame); }, done);
    }
    /// Runs until the given number of fetches has ended and their completions have been handled.
    bool RunUntilFetched(std::uint64_t count = 1)
    {
        return RunUntil(
            [this, count]
            {
                return m_Services->RemoteConfig()->LastFetchInfo().endedFetches >= count &&
                       m_Engine->MainThread().PendingCount() == 0;
            });
    }

    support::TempDirectory m_Data;
    support::LoopbackServer m_Server;
    support::Gate m_Gate;
    std::atomic<bool> m_HoldRequests = false;
    std::mutex m_Mutex;
    Answer m_Answer{200, R"({"gameplay_speed": 2, "level_to_rate": 7})", ""};
    int m_Requests = 0;
    std::vector<std::string> m_IfNoneMatch;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<game::OnlineServices> m_Services;
    int m_Activations = 0;
};

TEST_F(RemoteConfigFetchTest, AFailedDependencyCheckFetchesNothingAndLeavesTheSafeDefaults)
{
    for (const std::string url : {"ftp://127.0.0.1/tuning.json", "not a url"})
    {
        Start(url);
        RunSeconds(2.0);
        EXPECT_EQ(Requests(), 0) << url;
        EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 1000) << "no defaults were registered; " << url;
        EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f) << url;
        Stop();
    }
}

TEST_F(RemoteConfigFetchTest, WithoutAUrlThereIsNoServiceAndTheGettersGiveTheirSafeDefaults)
{
    m_Engine =
        std::make_unique<engine::Engine>(engine::EngineConfig{m_Data.Path(), m_Data.Path() / "assets"});
    m_Services = std::make_unique<game::OnlineServices>(game::ServiceSettings{}, *m_Engine);
    m_Engine->CreateObject("FirebaseRemoteConfigManager")
        .AddComponent<FirebaseRemoteConfigManager>(m_Services->Context());
    RunSeconds(1.0);
    EXPECT_EQ(m_Services->RemoteConfig(), nullptr);
    EXPECT_EQ(m_Services->Http(), nullptr);
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 1000);
}

TEST_F(RemoteConfigFetchTest, AFetchSlowerThanTheLoaderLimitLeavesTheDefaultsUntilItEnds)
{
    m_HoldRequests = true;
    Start();
    RunSeconds(7.0);
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 5) << "the registered default answers meanwhile";
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f);

    m_Gate.Open();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 2.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 7);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLoweringMinRetries(), 1000)
        << "a key the document leaves out answers its registered default";
}

TEST_F(RemoteConfigFetchTest, RefetchesAfterTenMinutesOfGameTimeButNotWhileTheGameStandsStill)
{
    Start();
    ASSERT_TRUE(RunUntilFetched());
    ASSERT_EQ(Requests(), 1);

    m_Engine->GetTime().SetTimeScale(0.0f);
    RunSeconds(30 * 60, 0.5);
    EXPECT_EQ(Requests(), 1) << "the menu stood for 30 minutes of real time";

    m_Engine->GetTime().SetTimeScale(1.0f);
    RunSeconds(590, 0.1);
    EXPECT_EQ(Requests(), 1) << "not yet 600 s of game time";
    RunSeconds(11, 0.1);
    EXPECT_TRUE(RunUntilFetched(2));
    EXPECT_EQ(Requests(), 2);
}

TEST_F(RemoteConfigFetchTest, ARefetchWithinTheCacheExpirationIsAnsweredWithoutTheServer)
{
    Start();
    ASSERT_TRUE(RunUntilFetched());
    // Twice the game speed on 0.08 s frames, 0.16 s of game time each (the most one frame may carry):
    // 600 s of game time pass in 300 s of real time, within the 10-minute cache.
    m_Engine->GetTime().SetTimeScale(2.0f);
    RunSeconds(301, 0.08);
    ASSERT_TRUE(RunUntilFetched(2));
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(m_Services->RemoteConfig()->LastFetchInfo().status,
              game::HttpRemoteConfig::FetchStatus::Success);
    EXPECT_EQ(m_Activations, 1);
}

TEST_F(RemoteConfigFetchTest, ActivatedValuesAreReportedAsARunEvent)
{
    Start();
    std::vector<nlohmann::json> events;
    const game::ServiceEventReporter reporter(
        [&](nlohmann::json event) { events.push_back(std::move(event)); }, m_Services->RemoteConfig());
    ASSERT_TRUE(RunUntilFetched());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (nlohmann::json{{"event", "config_activated"},
                                         {"values", {{"gameplay_speed", "2"}, {"level_to_rate", "7"}}}}));
}

TEST_F(RemoteConfigFetchTest, AFailedFetchChangesNothingAndTheNextOneFollowsAfterTheWait)
{
    Start();
    ASSERT_TRUE(RunUntilFetched());
    ASSERT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 2.0f);

    Serve({500, R"({"gameplay_speed": 3})", ""});
    RunSeconds(601, 0.1);
    ASSERT_TRUE(RunUntilFetched(2));
    EXPECT_EQ(m_Services->RemoteConfig()->LastFetchInfo().status,
              game::HttpRemoteConfig::FetchStatus::Failure);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 2.0f);

    Serve({200, R"({"gameplay_speed": 3})", ""});
    RunSeconds(601, 0.1);
    ASSERT_TRUE(RunUntilFetched(3));
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 3.0f);
}

TEST_F(RemoteConfigFetchTest, AnUnchangedDocumentCostsA304AndChangesNothing)
{
    Serve({200, R"({"gameplay_speed": 2})", "\"v1\""});
    Start();
    ASSERT_TRUE(RunUntilFetched());
    ASSERT_EQ(m_Activations, 1);

    RunSeconds(601, 0.1);
    ASSERT_TRUE(RunUntilFetched(2));
    EXPECT_EQ(IfNoneMatchSent(), (std::vector<std::string>{"", "\"v1\""}));
    EXPECT_EQ(m_Services->RemoteConfig()->LastFetchInfo().status,
              game::HttpRemoteConfig::FetchStatus::Success);
    EXPECT_EQ(m_Activations, 1) << "a 304 activates nothing new";
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 2.0f);
}

TEST_F(RemoteConfigFetchTest, ActivatedValuesAnswerAtTheNextStartBeforeItsFirstFetchEnds)
{
    Serve({200, R"({"gameplay_speed": 2})", "\"v1\""});
    Start();
    ASSERT_TRUE(RunUntilFetched());
    Stop();

    m_HoldRequests = true;
    Start();
    RunSeconds(1.0);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 2.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 5);
}

TEST_F(RemoteConfigFetchTest, DamagedStoredValuesAreIgnoredWithAWarning)
{
    std::ofstream(m_Data.Path() / game::HttpRemoteConfig::kStoredValuesName) << "{\"values\": [1, 2";
    engine::LogCapture log;
    m_HoldRequests = true;
    Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    RunSeconds(1.0);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f);
}

struct JunkDocument
{
    const char* name;
    int status;
    std::string body;
};

class RemoteConfigJunk : public RemoteConfigFetchTest, public testing::WithParamInterface<JunkDocument>
{
};

TEST_P(RemoteConfigJunk, IsAFailedFetchThatLeavesTheRegisteredDefaults)
{
    Serve({GetParam().status, GetParam().body, ""});
    Start();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(m_Services->RemoteConfig()->LastFetchInfo().status,
              game::HttpRemoteConfig::FetchStatus::Failure);
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 5);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f);
    EXPECT_FALSE(std::filesystem::exists(m_Data.Path() / game::HttpRemoteConfig::kStoredValuesName));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RemoteConfigJunk,
    testing::Values(JunkDocument{"Truncated", 200, R"({"gameplay_speed": 2, "level_to)"},
                    JunkDocument{"NotAnObject", 200, "[1, 2, 3]"}, JunkDocument{"Empty", 200, ""},
                    JunkDocument{"Html", 200, "<html>oops</html>"},
                    JunkDocument{"OverTheLimit", 200,
                                 "{\"pad\": \"" +
                                     std::string(game::HttpRemoteConfig::kMaxDocumentBytes, 'x') + "\"}"},
                    JunkDocument{"ServerError", 503, R"({"gameplay_speed": 2})"},
                    JunkDocument{"NotFound", 404, ""}),
    [](const testing::TestParamInfo<JunkDocument>& junk) { return junk.param.name; });

TEST_F(RemoteConfigFetchTest, ARedirectLoopIsAFailedFetch)
{
    Start(m_Server.Url("/loop"));
    ASSERT_TRUE(RunUntil(
        [this]
        {
            return m_Services->RemoteConfig()->LastFetchInfo().status ==
                   game::HttpRemoteConfig::FetchStatus::Failure;
        }));
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 5);
}

TEST_F(RemoteConfigFetchTest, ValuesOfTheWrongKindFallBackToTheSafeDefaults)
{
    Serve({200,
           R"({"gameplay_speed": "fast", "lowering_min_retries": [3], "level_to_rate": null,
               "rewardedads_min_percentage": true, "level_height_modifier": {"x": 1}, "freefall_time": "0.5"})",
           ""});
    Start();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLoweringMinRetries(), 1000);
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 1000);
    EXPECT_EQ(FirebaseRemoteConfigManager::RewardedAdsMinimumPercentage(), 1) << "true reads as 1";
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLevelHeightModifier(), 1.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::FreefallTimeModifier(), 0.5f) << "a number in a text is a number";
}

} // namespace
