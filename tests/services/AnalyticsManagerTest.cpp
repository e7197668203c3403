#include "game/services/AnalyticsManager.h"

#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "game/services/DebugAnalyticsMicrosystem.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using engine::LogLevel;
using game::AnalyticsManager;

constexpr double kFrame = 1.0 / 60.0;

using CallLog = std::vector<std::string>;

// A provider whose readiness and failures the test sets.
class FakeProvider : public engine::ComponentOf<FakeProvider>, public game::IAnalyticsProvider
{
public:
    std::string Name;
    std::shared_ptr<CallLog> Calls;
    bool Ready = true;
    bool Throws = false;

    void Initialize() override { Record("Initialize"); }
    void ReportAppStarted() override { Record("AppStarted"); }
    void ReportLevelStarted(int levelNum) override { Record("LevelStarted " + std::to_string(levelNum)); }
    void ReportLevelEnded(int level, int points) override
    {
        Record("LevelEnded " + std::to_string(level) + " " + std::to_string(points));
    }
    void Deinitialize() override {}
    bool IsReady() const override { return Ready; }
    std::string_view ProviderName() const override { return Name; }

private:
    void Record(const std::string& call)
    {
        if (Throws && call != "Initialize")
            throw std::runtime_error("provider down");
        Calls->push_back(Name + ":" + call);
    }
};

class AnalyticsManagerTest : public testing::Test
{
protected:
    AnalyticsManagerTest() : m_Engine(engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"}) {}

    FakeProvider& AddFake(engine::GameObject& object, const std::string& name)
    {
        FakeProvider& fake = object.AddComponent<FakeProvider>();
        fake.Name = name;
        fake.Calls = m_Calls;
        return fake;
    }
    void Frame() { m_Engine.RunFrame(kFrame); }

    support::TempDirectory m_Folder;
    engine::Engine m_Engine;
    std::shared_ptr<CallLog> m_Calls = std::make_shared<CallLog>();
    engine::LogCapture m_Log;
};

TEST_F(AnalyticsManagerTest, AppStartedBeforeTheFirstFrameWaitsForItAndLevelReportsAreDropped)
{
    engine::GameObject& object = m_Engine.CreateObject("Analytics");
    AddFake(object, "a");
    AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
    manager.ReportAppStarted();
    manager.ReportLevelStarted(1);
    manager.ReportGameplayEnded(2, 5);
    m_Engine.SetAppPaused(false);
    EXPECT_FALSE(manager.IsStarted());

    Frame();
    EXPECT_TRUE(manager.IsStarted());
    EXPECT_EQ(*m_Calls, (CallLog{"a:Initialize", "a:AppStarted"}))
        << "one queued app start, run in the first frame step after the start; the resume before it is "
           "ignored";

    m_Engine.SetAppPaused(true);
    m_Engine.SetAppPaused(false);
    manager.ReportLevelStarted(0);
    manager.ReportGameplayEnded(1, 1000100);
    EXPECT_EQ(*m_Calls, (CallLog{"a:Initialize", "a:AppStarted", "a:AppStarted", "a:LevelStarted 0",
                                 "a:LevelEnded 1 1000100"}));
}

TEST_F(AnalyticsManagerTest, SkipsProvidersNotReadyAndWarnsAboutFailingOnesByIndex)
{
    engine::GameObject& object = m_Engine.CreateObject("Analytics");
    AddFake(object, "first").Ready = false;
    AddFake(object, "second").Throws = true;
    AddFake(object, "third");
    AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
    std::vector<game::AnalyticsReport> taken;
    const engine::SubscriptionId watching = AnalyticsManager::ReportTaken().Subscribe(
        [&](const game::AnalyticsReport& report) { taken.push_back(report); });
    Frame();
    m_Calls->clear();

    manager.ReportLevelStarted(2);
    manager.ReportGameplayEnded(3, 42);
    manager.ReportAppStarted();
    AnalyticsManager::ReportTaken().Unsubscribe(watching);

    EXPECT_EQ(*m_Calls, (CallLog{"third:LevelStarted 2", "third:LevelEnded 3 42", "third:AppStarted"}));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Could not report LevelStarted for provider 1"));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Could not report LevelEnded for provider 1"));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "Could not report AppStarted for provider 1"));
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 3u) << "a provider that is not ready is skipped silently";
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[1].provider, "third");
    EXPECT_EQ(taken[1].report, "LevelEnded");
    EXPECT_EQ(taken[1].parameters, (std::vector<std::pair<std::string, int>>{{"level", 3}, {"points", 42}}));
}

TEST_F(AnalyticsManagerTest, WithoutProvidersEveryReportDoesNothing)
{
    AnalyticsManager& manager = m_Engine.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    Frame();
    manager.ReportAppStarted();
    manager.ReportLevelStarted(0);
    manager.ReportGameplayEnded(1, 0);
    EXPECT_TRUE(manager.IsStarted());
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(AnalyticsManagerTest, TheDebugProviderWritesItsLinesAndLeavesTheLevelOutOfTheEndLine)
{
    engine::GameObject& object = m_Engine.CreateObject("Analytics");
    object.AddComponent<game::DebugAnalyticsMicrosystem>();
    AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
    Frame();
    manager.ReportAppStarted();
    manager.ReportLevelStarted(2);
    manager.ReportGameplayEnded(3, 1000000);
    EXPECT_EQ(m_Log.Entries(),
              (std::vector<engine::LogEntry>{{LogLevel::Info, "Analytics: Initialize()"},
                                             {LogLevel::Info, "Analytics: ReportAppStarted()"},
                                             {LogLevel::Info, "Analytics: ReportLevelStarted(2)"},
                                             {LogLevel::Info, "Analytics: ReportLevelEnded(1000000)"}}));
}

TEST_F(AnalyticsManagerTest, ALaterManagerRemovesItsWholeObject)
{
    AnalyticsManager& first = m_Engine.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    m_Engine.CreateObject("Analytics copy").AddComponent<AnalyticsManager>();
    Frame();
    EXPECT_EQ(AnalyticsManager::Instance(), &first);
    EXPECT_EQ(m_Engine.Find("Analytics copy"), nullptr);
}

} // namespace
