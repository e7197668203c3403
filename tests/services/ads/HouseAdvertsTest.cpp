// The house adverts shipped under assets/ads with their posters among the built pictures, served by the
// local fetcher as an ad server would serve them.
#include "engine/platform/LogCapture.h"
#include "game/services/ads/AdvertsSetup.h"
#include "game/services/ads/LocalAdFetcher.h"
#include "game/services/ads/VastAdLoader.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace
{
using game::AdLoadResult;

class HouseAdvertsTest : public testing::Test
{
protected:
    std::optional<AdLoadResult> Load(const std::shared_ptr<game::AdFetcher>& fetcher, const std::string& url,
                                     std::size_t choice)
    {
        std::optional<AdLoadResult> outcome;
        game::VastAdLoader loader(fetcher, url, choice,
                                  [&outcome](AdLoadResult result) { outcome = std::move(result); });
        for (int drain = 0; drain < 5 && !outcome; ++drain)
            m_Queue.Drain();
        return outcome;
    }

    engine::LogCapture m_Log{false};
    engine::MainThreadQueue m_Queue;
    std::shared_ptr<game::AdFetcher> m_Shipped =
        game::MakeAdFetcher({}, SOFTLAND_SOURCE_ASSETS, SOFTLAND_BUILT_PICTURES, m_Queue);
};

TEST_F(HouseAdvertsTest, EveryShippedAdvertLoadsWithAFullScreenPicture)
{
    for (const char* unit : {"rewarded", "interstitial"})
    {
        std::set<std::string> titles;
        for (std::size_t choice = 0; choice < 3; ++choice)
        {
            const std::optional<AdLoadResult> result = Load(m_Shipped, m_Shipped->AdUnitUrl(unit), choice);
            ASSERT_TRUE(result && result->ad)
                << unit << " " << choice << ": " << (result ? result->error : "");
            EXPECT_EQ(result->ad->creative->Width(), 720);
            EXPECT_EQ(result->ad->creative->Height(), 1280);
            EXPECT_GT(result->ad->durationSeconds, 0.0);
            titles.insert(result->ad->title);
        }
        EXPECT_EQ(titles.size(), 3u) << unit << ": successive loads take turns over the missions";
    }
}

TEST_F(HouseAdvertsTest, TheInterstitialMayBeSkippedAndTheRewardedVideoNot)
{
    const std::optional<AdLoadResult> interstitial = Load(m_Shipped, m_Shipped->AdUnitUrl("interstitial"), 0);
    const std::optional<AdLoadResult> rewarded = Load(m_Shipped, m_Shipped->AdUnitUrl("rewarded"), 0);
    ASSERT_TRUE(interstitial && interstitial->ad && rewarded && rewarded->ad);
    EXPECT_TRUE(interstitial->ad->skipAfterSeconds);
    EXPECT_FALSE(rewarded->ad->skipAfterSeconds);
}

TEST_F(HouseAdvertsTest, TheLocalFetcherServesOnlyNamesInsideItsFolder)
{
    support::TempDirectory folder;
    std::filesystem::create_directories(folder.Path() / "ads");
    std::ofstream(folder.Path() / "secret.txt") << "outside";
    std::ofstream(folder.Path() / "ads" / "inside.txt") << "inside";
    game::LocalAdFetcher fetcher({folder.Path() / "ads"}, m_Queue);

    std::map<std::string, game::AdFetchResult> results;
    const std::string outside = (folder.Path() / "secret.txt").string();
    for (const std::string& name :
         std::vector<std::string>{"inside.txt", "../secret.txt", outside, "file://" + outside,
                                  "https://ads.example/a.xml", "missing.xml", ""})
        fetcher.Fetch(name, 1024, [&results, name](game::AdFetchResult result) { results[name] = result; });
    EXPECT_TRUE(results.empty()) << "answers come later, never inside the call";
    m_Queue.Drain();

    ASSERT_EQ(results.size(), 7u);
    EXPECT_EQ(results["inside.txt"].body, "inside");
    for (const auto& [name, result] : results)
    {
        if (name == "inside.txt")
            continue;
        EXPECT_FALSE(result.Ok()) << name;
        EXPECT_TRUE(result.body.empty()) << name;
    }
}

TEST_F(HouseAdvertsTest, ANameComesFromTheFirstFolderThatHoldsIt)
{
    support::TempDirectory folder;
    for (const char* part : {"documents", "pictures"})
        std::filesystem::create_directories(folder.Path() / part);
    std::ofstream(folder.Path() / "documents" / "both.txt") << "documents";
    std::ofstream(folder.Path() / "pictures" / "both.txt") << "pictures";
    std::ofstream(folder.Path() / "pictures" / "poster.png") << "poster";
    game::LocalAdFetcher fetcher({folder.Path() / "documents", folder.Path() / "pictures"}, m_Queue);

    std::map<std::string, game::AdFetchResult> results;
    for (const char* name : {"both.txt", "poster.png", "nowhere.png", "../pictures/poster.png"})
        fetcher.Fetch(name, 1024, [&results, name](game::AdFetchResult result) { results[name] = result; });
    m_Queue.Drain();

    EXPECT_EQ(results["both.txt"].body, "documents");
    EXPECT_EQ(results["poster.png"].body, "poster");
    EXPECT_NE(results["nowhere.png"].error.find("nowhere.png"), std::string::npos)
        << results["nowhere.png"].error;
    EXPECT_FALSE(results["../pictures/poster.png"].Ok());
}

TEST_F(HouseAdvertsTest, TheLocalFetcherRefusesAFileOverTheLimit)
{
    support::TempDirectory folder;
    std::ofstream(folder.Path() / "big.xml") << std::string(2048, 'x');
    game::LocalAdFetcher fetcher({folder.Path()}, m_Queue);
    std::optional<game::AdFetchResult> result;
    fetcher.Fetch("big.xml", 1024, [&result](game::AdFetchResult answer) { result = answer; });
    m_Queue.Drain();
    ASSERT_TRUE(result);
    EXPECT_NE(result->error.find("larger than 1024 bytes"), std::string::npos) << result->error;
}

} // namespace
