#include "game/services/FirebaseRemoteConfigManager.h"

#include "engine/platform/LogCapture.h"
#include "game/lander/LanderController.h"
#include "game/services/LocalRemoteConfigClient.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using game::FirebaseRemoteConfigManager;

class TuningLookups : public testing::Test
{
protected:
    /// The live manager, made on an engine of the test's own at the first call.
    FirebaseRemoteConfigManager& Manager()
    {
        if (!m_Engine)
        {
            m_Engine = std::make_unique<engine::Engine>(
                engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"});
            m_Engine->CreateObject("FirebaseRemoteConfigManager").AddComponent<FirebaseRemoteConfigManager>();
        }
        return *FirebaseRemoteConfigManager::Instance();
    }

    /// Hands the manager a client that serves these activated values.
    std::shared_ptr<game::LocalRemoteConfigClient> Serve(const std::map<std::string, std::string>& activated,
                                                         bool withDefaults = true)
    {
        auto client = std::make_shared<game::LocalRemoteConfigClient>();
        if (withDefaults)
            for (const auto& [key, text] : FirebaseRemoteConfigManager::RegisteredDefaults())
                client->SetDefault(key, text);
        client->Activate(activated);
        m_Client = client;
        Manager().UseTuning(client);
        return client;
    }

private:
    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
    std::shared_ptr<game::LocalRemoteConfigClient> m_Client;
};

TEST_F(TuningLookups, WithoutAClientEveryGetterGivesItsSafeDefault)
{
    Manager();
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLevelHeightModifier(), 1.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLoweringMinRetries(), 1000);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLoweringFactor(), 1.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::FreefallTimeModifier(), 1.0f);
    EXPECT_EQ(FirebaseRemoteConfigManager::RewardedAdsMinimumPercentage(), 1000);
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 1000);
    EXPECT_EQ(FirebaseRemoteConfigManager::TimeBetweenAds(), 25);
}

TEST_F(TuningLookups, AWorkingClientWithNothingFetchedAnswersItsRegisteredDefaults)
{
    Serve({});
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 5);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLoweringMinRetries(), 1000);
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f);
}

/// Every getter, by its key, with its result widened to double.
const std::map<std::string, std::function<double()>>& GettersByKey()
{
    using M = FirebaseRemoteConfigManager;
    static const std::map<std::string, std::function<double()>> getters{
        {"gameplay_speed", [] { return M::CurrentGameplaySpeed(); }},
        {"level_height_modifier", [] { return M::CurrentLevelHeightModifier(); }},
        {"lowering_min_retries", [] { return M::CurrentLoweringMinRetries(); }},
        {"lowering_min_factor", [] { return M::CurrentLoweringFactor(); }},
        {"freefall_time", [] { return M::FreefallTimeModifier(); }},
        {"rewardedads_min_percentage", [] { return M::RewardedAdsMinimumPercentage(); }},
        {"level_to_rate", [] { return M::LevelToRate(); }},
        {"time_between_ads", [] { return M::TimeBetweenAds(); }},
    };
    return getters;
}

TEST_F(TuningLookups, EveryRegisteredDefaultIsUsableAsItIs)
{
    Serve({});
    engine::LogCapture log;
    for (const auto& [key, text] : FirebaseRemoteConfigManager::RegisteredDefaults())
    {
        const auto getter = GettersByKey().find(key);
        if (getter == GettersByKey().end())
        {
            EXPECT_EQ(key, "rewardedads_enabled") << "the one key that the game does not read";
            continue;
        }
        EXPECT_EQ(getter->second(), std::stod(text)) << key;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

struct ServedValue
{
    const char* key;
    const char* text;
    double expected;
    bool unusable;
};

class TuningRanges : public TuningLookups, public testing::WithParamInterface<ServedValue>
{
};

// A value outside what the game can use gives way to the safe default, with one warning however often
// it is read; the bounds themselves are usable.
TEST_P(TuningRanges, AValueOutsideItsKeysRangeGivesTheSafeDefaultWithOneWarning)
{
    const ServedValue& c = GetParam();
    Serve({{c.key, c.text}});
    engine::LogCapture log;
    const std::function<double()>& getter = GettersByKey().at(c.key);

    EXPECT_EQ(getter(), c.expected);
    EXPECT_EQ(getter(), c.expected);

    const std::vector<engine::LogEntry> warnings = log.Entries();
    ASSERT_EQ(warnings.size(), c.unusable ? 1u : 0u);
    if (c.unusable)
    {
        EXPECT_EQ(warnings[0].level, engine::LogLevel::Warning);
        EXPECT_NE(warnings[0].text.find(c.key), std::string::npos) << warnings[0].text;
    }
}

constexpr bool kUnusable = true;
constexpr bool kUsable = false;

INSTANTIATE_TEST_SUITE_P(
    EveryKey, TuningRanges,
    testing::Values(
        // The game speed scales time: at 0 or below nothing would ever move.
        ServedValue{"gameplay_speed", "0", 1.0, kUnusable},
        ServedValue{"gameplay_speed", "-1", 1.0, kUnusable},
        ServedValue{"gameplay_speed", "0.1", 0.1f, kUsable}, ServedValue{"gameplay_speed", "5", 5.0, kUsable},
        ServedValue{"gameplay_speed", "5.5", 1.0, kUnusable},
        ServedValue{"gameplay_speed", "1e300", 1.0, kUnusable},
        ServedValue{"gameplay_speed", "fast", 1.0, kUnusable},
        // The start height: nearly 0 starts on the pad, huge values are an endless fall.
        ServedValue{"level_height_modifier", "1e-38", 1.0, kUnusable},
        ServedValue{"level_height_modifier", "0.0001", 1.0, kUnusable},
        ServedValue{"level_height_modifier", "1e36", 1.0, kUnusable},
        ServedValue{"level_height_modifier", "0.1", 0.1f, kUsable},
        ServedValue{"level_height_modifier", "10", 10.0, kUsable},
        ServedValue{"level_height_modifier", "10.5", 1.0, kUnusable},
        ServedValue{"lowering_min_retries", "0", 0.0, kUsable},
        ServedValue{"lowering_min_retries", "-1", 1000.0, kUnusable},
        ServedValue{"lowering_min_retries", "1000000", 1000000.0, kUsable},
        ServedValue{"lowering_min_retries", "1000001", 1000.0, kUnusable},
        ServedValue{"lowering_min_retries", "ten", 1000.0, kUnusable},
        ServedValue{"lowering_min_retries", "2.5", 1000.0, kUnusable},
        ServedValue{"lowering_min_factor", "0.05", 1.0, kUnusable},
        ServedValue{"lowering_min_factor", "0.1", 0.1f, kUsable},
        ServedValue{"lowering_min_factor", "1", 1.0, kUsable},
        ServedValue{"lowering_min_factor", "1.5", 1.0, kUnusable},
        ServedValue{"lowering_min_factor", "", 1.0, kUnusable},
        ServedValue{"freefall_time", "0", 1.0, kUnusable}, ServedValue{"freefall_time", "0.1", 0.1f, kUsable},
        ServedValue{"freefall_time", "10", 10.0, kUsable}, ServedValue{"freefall_time", "11", 1.0, kUnusable},
        ServedValue{"freefall_time", "nan", 1.0, kUnusable},
        // An integer sent as a JSON number with a fraction of zero is that integer.
        ServedValue{"rewardedads_min_percentage", "10.0", 10.0, kUsable},
        ServedValue{"rewardedads_min_percentage", "1e1", 10.0, kUsable},
        ServedValue{"rewardedads_min_percentage", "0", 0.0, kUsable},
        ServedValue{"rewardedads_min_percentage", "1000", 1000.0, kUsable},
        ServedValue{"rewardedads_min_percentage", "-1", 1000.0, kUnusable},
        ServedValue{"rewardedads_min_percentage", "1001", 1000.0, kUnusable},
        // Beyond 32 bits: not a small value in disguise.
        ServedValue{"rewardedads_min_percentage", "4294967297", 1000.0, kUnusable},
        ServedValue{"level_to_rate", "0", 1000.0, kUnusable}, ServedValue{"level_to_rate", "1", 1.0, kUsable},
        ServedValue{"level_to_rate", "5.0", 5.0, kUsable},
        ServedValue{"level_to_rate", "1000", 1000.0, kUsable},
        ServedValue{"level_to_rate", "1001", 1000.0, kUnusable},
        ServedValue{"time_between_ads", "0", 0.0, kUsable},
        ServedValue{"time_between_ads", "3600", 3600.0, kUsable},
        ServedValue{"time_between_ads", "3601", 25.0, kUnusable},
        ServedValue{"time_between_ads", "-4294967295", 25.0, kUnusable}),
    [](const auto& testInfo)
    { return std::string(testInfo.param.key) + "_" + std::to_string(testInfo.index); });

TEST_F(TuningLookups, ANewUnusableValueWarnsAgainAndAUsableOneQuietly)
{
    Serve({{"gameplay_speed", "0"}});
    engine::LogCapture log;
    FirebaseRemoteConfigManager::CurrentGameplaySpeed();
    Serve({{"gameplay_speed", "0"}});
    FirebaseRemoteConfigManager::CurrentGameplaySpeed();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << "a new client, told of anew";

    const std::shared_ptr<game::LocalRemoteConfigClient> client = Serve({}, false);
    for (const char* text : {"-1", "-1", "2", "-1"})
    {
        client->Activate({{"gameplay_speed", text}});
        FirebaseRemoteConfigManager::CurrentGameplaySpeed();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u) << "one more for -1, nothing for 2 or the same -1";
}

TEST_F(TuningLookups, AJunkGameSpeedLeavesPlayRunningAtTheNeutralSpeed)
{
    for (const char* speed : {"0", "-2"})
    {
        support::GameWorld world(support::GameWorld::Options().WithTuning({{"gameplay_speed", speed}}));
        world.LoadMainScene();
        world.Levels().RestartCurrentLevel();
        world.LoadMainScene();
        const float start = game::LanderController::Instance()->Owner().GetTransform().Position().y;
        world.Runner().RunFor(1.0);
        EXPECT_EQ(world.Engine().GetTime().TimeScale(), 1.0f) << speed;
        EXPECT_LT(game::LanderController::Instance()->Owner().GetTransform().Position().y, start - 1.0f)
            << speed << ": the lander falls";
    }
}

TEST_F(TuningLookups, AnActivatedGameSpeedTakesEffectOnTheNextFrameWithoutAReload)
{
    support::GameWorld world(support::GameWorld::Options().WithTuning({}));
    world.LoadMainScene();
    world.Levels().RestartCurrentLevel();
    world.LoadMainScene();
    ASSERT_EQ(world.Engine().GetTime().TimeScale(), 1.0f);

    world.SetTuning({{"gameplay_speed", "2"}});
    world.Runner().Step();
    EXPECT_EQ(world.Engine().GetTime().TimeScale(), 2.0f);
}

TEST_F(TuningLookups, ALaterManagerRemovesItsWholeObject)
{
    support::GameWorld world;
    world.LoadMainScene();
    FirebaseRemoteConfigManager* first = FirebaseRemoteConfigManager::Instance();
    ASSERT_NE(first, nullptr);
    world.LoadMainScene();
    world.Runner().Step();
    EXPECT_EQ(FirebaseRemoteConfigManager::Instance(), first);
    for (const auto& root : world.Engine().ActiveScene()->Roots())
        EXPECT_NE(root->Name(), "FirebaseRemoteConfigManager") << "the duplicate object should be gone";
}

} // namespace
