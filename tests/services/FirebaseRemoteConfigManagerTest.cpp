#include "game/services/FirebaseRemoteConfigManager.h"

#include "game/services/LocalRemoteConfigClient.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using game::FirebaseRemoteConfigManager;

class TuningLookups : public testing::Test
{
protected:
    ~TuningLookups() override { game::RemoteConfigClient::SetCurrent(nullptr); }

    void Serve(const std::map<std::string, std::string>& activated, bool withDefaults = true)
    {
        auto client = std::make_shared<game::LocalRemoteConfigClient>();
        if (withDefaults)
            for (const auto& [key, text] : FirebaseRemoteConfigManager::RegisteredDefaults())
                client->SetDefault(key, text);
        client->Activate(activated);
        game::RemoteConfigClient::SetCurrent(client);
    }
};

TEST_F(TuningLookups, WithoutAClientEveryGetterGivesItsSafeDefault)
{
    game::RemoteConfigClient::SetCurrent(nullptr);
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

TEST_F(TuningLookups, JunkAndOutOfRangeValues)
{
    Serve({{"lowering_min_retries", "ten"},
           {"rewardedads_min_percentage", "4294967297"},
           {"time_between_ads", "-4294967295"},
           {"level_to_rate", "2.5"},
           {"gameplay_speed", "1e300"},
           {"lowering_min_factor", ""},
           {"level_height_modifier", "0.1"},
           {"freefall_time", "nan"}});
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLoweringMinRetries(), 1000) << "text is not a number";
    EXPECT_EQ(FirebaseRemoteConfigManager::RewardedAdsMinimumPercentage(), 1) << "low 32 bits of 2^32 + 1";
    EXPECT_EQ(FirebaseRemoteConfigManager::TimeBetweenAds(), 1) << "low 32 bits of -(2^32 - 1)";
    EXPECT_EQ(FirebaseRemoteConfigManager::LevelToRate(), 1000) << "a fraction is not an integer";
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentGameplaySpeed(), 1.0f) << "beyond float range";
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLoweringFactor(), 1.0f) << "empty text";
    EXPECT_EQ(FirebaseRemoteConfigManager::CurrentLevelHeightModifier(), 0.1f);
    EXPECT_EQ(FirebaseRemoteConfigManager::FreefallTimeModifier(), 1.0f);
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
