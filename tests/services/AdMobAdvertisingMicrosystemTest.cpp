#include "game/services/AdMobAdvertisingMicrosystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "game/services/AdvertisingManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ads/AdScreen.h"
#include "game/services/ads/HttpAdFetcher.h"
#include "services/ads/AdTestDocuments.h"
#include "support/FakeHttpClient.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using game::AdMobAdvertisingMicrosystem;
using game::AdvertisingManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kServer = "https://ads.example/units";
constexpr const char* kRewardedUrl = "https://ads.example/units/rewarded.xml";
constexpr const char* kInterstitialUrl = "https://ads.example/units/interstitial.xml";

class AdMobAdvertisingMicrosystemTest : public testing::Test
{
protected:
    AdMobAdvertisingMicrosystemTest()
    {
        m_World.Engine().RegisterScene(
            0, "Main",
            [this](engine::Engine& engine)
            {
                engine::GameObject& audio = engine.CreateObject("AudioManager");
                for (int source = 0; source < 3; ++source)
                    audio.AddComponent<engine::AudioSource>();
                audio.AddComponent<game::AudioManager>();

                engine::GameObject& adverts = engine.CreateObject("AdvertisingManager");
                AdMobAdvertisingMicrosystem& provider = adverts.AddComponent<AdMobAdvertisingMicrosystem>();
                provider.AndroidAppIdentifier = "softland-test";
                provider.AndroidInterstitialIdentifier = "interstitial";
                provider.AndroidRewardedIdentifier = "rewarded";
                provider.Fetcher =
                    std::make_shared<game::HttpAdFetcher>(kServer, m_Http, engine.MainThread());
                adverts.AddComponent<AdvertisingManager>();
            });
    }

    void ServeAdverts(const std::string& interstitialSkip = "skipoffset=\"00:00:01\"")
    {
        m_Http->Serve(kRewardedUrl, support::InLineVast("https://t.example/rewarded", "00:00:04"));
        m_Http->Serve("https://t.example/rewarded/creative.png", support::CreativePng());
        m_Http->Serve(kInterstitialUrl,
                      support::InLineVast("https://t.example/interstitial", "00:00:04", interstitialSkip));
        m_Http->Serve("https://t.example/interstitial/creative.png", support::CreativePng());
    }

    /// Loads the scene and runs until the manager has initialised its provider and the first loads ended.
    void Start()
    {
        m_World.Engine().LoadSceneAsync(0);
        RunSeconds(0.1);
        ASSERT_TRUE(Provider());
    }

    void RunSeconds(double seconds) { m_World.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    /// Runs frames until the URL has been asked for `count` times; the game seconds that took.
    double SecondsUntilRequestCount(const std::string& url, int count, double limit)
    {
        const double start = m_World.Engine().GetTime().GameTime();
        while (m_Http->CountOf(url) < count && m_World.Engine().GetTime().GameTime() - start < limit)
            m_World.Engine().RunFrame(kFrame);
        return m_World.Engine().GetTime().GameTime() - start;
    }

    AdMobAdvertisingMicrosystem* Provider()
    {
        return m_World.Engine().FindComponent<AdMobAdvertisingMicrosystem>();
    }
    AdvertisingManager& Manager() { return *AdvertisingManager::Instance(); }
    game::AdScreen* Screen() { return m_World.Engine().FindComponent<game::AdScreen>(); }

    bool AllMuted()
    {
        std::vector<engine::AudioSource*> sources;
        m_World.Engine().FindComponents(sources);
        bool muted = !sources.empty();
        for (engine::AudioSource* source : sources)
            muted = muted && source->Mute();
        return muted;
    }

    /// The tracking pings sent so far (everything after the creatives), by their last path part.
    std::vector<std::string> PingsUnder(const std::string& base)
    {
        std::vector<std::string> pings;
        for (const std::string& url : m_Http->RequestedUrls())
            if (url.starts_with(base + "/") && !url.ends_with("creative.png"))
                pings.push_back(url.substr(base.size() + 1));
        return pings;
    }

    void PressClose()
    {
        engine::GameObject* button = m_World.Engine().Find("CloseButton");
        ASSERT_TRUE(button) << "the close button is offered";
        button->GetComponent<engine::Button>()->Click();
    }

    engine::LogCapture m_Log{false};
    support::TestEngine m_World;
    std::shared_ptr<support::FakeHttpClient> m_Http =
        std::make_shared<support::FakeHttpClient>(m_World.Engine().MainThread());
};

TEST_F(AdMobAdvertisingMicrosystemTest, InitialisesAndLoadsOneAdvertOfEachKind)
{
    ServeAdverts();
    Start();
    EXPECT_EQ(m_Http->CountOf(kInterstitialUrl), 1);
    EXPECT_EQ(m_Http->CountOf(kRewardedUrl), 1);
    EXPECT_TRUE(Provider()->IsRewardedAdReady());
    EXPECT_TRUE(Provider()->IsInterstitialReady());
    EXPECT_TRUE(Manager().IsRewardedVideoAvailable());
}

TEST_F(AdMobAdvertisingMicrosystemTest, FailedRewardedLoadsAreRetriedAfterADoublingWaitOfGameTimeOnly)
{
    m_World.Engine().LoadSceneAsync(0);
    SecondsUntilRequestCount(kRewardedUrl, 1, 1.0);
    ASSERT_EQ(m_Http->CountOf(kRewardedUrl), 1);

    // Each failure is known one frame after its request; the retry follows 3 s of game time later, then
    // twice as long after each failure in a row, up to the longest wait.
    double expected = 3.0;
    for (int retry = 1; retry <= 9; ++retry)
    {
        const double waited = SecondsUntilRequestCount(kRewardedUrl, retry + 1, 400.0);
        EXPECT_GE(waited, expected) << "retry " << retry;
        EXPECT_LE(waited, expected + 2 * kFrame + 1e-3) << "retry " << retry;
        expected = std::min(expected * 2.0, AdMobAdvertisingMicrosystem::kLongestRetryWait);
    }
    EXPECT_EQ(expected, AdMobAdvertisingMicrosystem::kLongestRetryWait);

    // Behind the menu the game stands still, and so does the wait.
    m_World.Engine().GetTime().SetTimeScale(0.0f);
    RunSeconds(300.0);
    EXPECT_EQ(m_Http->CountOf(kRewardedUrl), 10);
    EXPECT_FALSE(Provider()->IsRewardedAdReady());

    ServeAdverts();
    m_World.Engine().GetTime().SetTimeScale(1.0f);
    SecondsUntilRequestCount(kRewardedUrl, 11, 400.0);
    RunSeconds(0.1);
    EXPECT_TRUE(Provider()->IsRewardedAdReady());

    // A load that worked starts the wait afresh.
    m_Http->Forget(kRewardedUrl);
    ASSERT_TRUE(Manager().TryShowingRewardedAd([] {}));
    RunSeconds(4.2);
    PressClose();
    SecondsUntilRequestCount(kRewardedUrl, 12, 1.0);
    EXPECT_NEAR(SecondsUntilRequestCount(kRewardedUrl, 13, 400.0), 3.0, 2 * kFrame + 1e-3);
}

TEST_F(AdMobAdvertisingMicrosystemTest, ARewardedVideoWatchedToTheEndGrantsTheRewardOnceAtTheClose)
{
    ServeAdverts();
    Start();
    m_World.Engine().GetTime().SetTimeScale(0.0f);
    int rewards = 0;
    ASSERT_TRUE(Manager().TryShowingRewardedAd([&rewards] { ++rewards; }));
    EXPECT_TRUE(AllMuted()) << "silent from the opening";
    EXPECT_FALSE(Provider()->IsRewardedAdReady()) << "the shown video is used up";

    RunSeconds(2.0);
    ASSERT_TRUE(Screen());
    EXPECT_FALSE(Screen()->CanClose()) << "a rewarded video closes only at its end";
    EXPECT_EQ(Screen()->CountdownStatus(), "Reward in");
    EXPECT_EQ(Screen()->CountdownSeconds(), "2 s");
    Screen()->Close();
    RunSeconds(0.1);
    ASSERT_TRUE(Screen()) << "the close button is not there yet";

    RunSeconds(2.0);
    EXPECT_EQ(Screen()->CountdownStatus(), "Reward earned");
    EXPECT_EQ(Screen()->CountdownSeconds(), "");
    EXPECT_EQ(rewards, 0) << "the reward waits for the close";
    EXPECT_TRUE(AllMuted());
    PressClose();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(AllMuted()) << "heard again after the advert";
    EXPECT_EQ(m_Http->CountOf(kRewardedUrl), 2) << "the next video is asked for at once";

    RunSeconds(0.1);
    EXPECT_FALSE(Screen()) << "the screen goes";
    EXPECT_TRUE(Provider()->IsRewardedAdReady());
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdMobAdvertisingMicrosystemTest, ARewardedVideoLeftEarlyGrantsNothing)
{
    ServeAdverts();
    Start();
    int rewards = 0;
    ASSERT_TRUE(Manager().TryShowingRewardedAd([&rewards] { ++rewards; }));
    RunSeconds(1.5);
    ASSERT_TRUE(Screen());
    Screen()->Dismiss();
    EXPECT_FALSE(AllMuted());
    EXPECT_EQ(m_Http->CountOf(kRewardedUrl), 2);

    // Nor does a later video that is watched, from the earlier one's early close.
    RunSeconds(0.2);
    ASSERT_TRUE(Manager().TryShowingRewardedAd([&rewards] { rewards += 10; }));
    RunSeconds(4.2);
    PressClose();
    EXPECT_EQ(rewards, 10);
}

TEST_F(AdMobAdvertisingMicrosystemTest, TrackingOfAWatchedVideoIsFiredInPlaybackOrder)
{
    ServeAdverts();
    Start();
    ASSERT_TRUE(Manager().TryShowingRewardedAd([] {}));
    RunSeconds(4.2);
    PressClose();
    EXPECT_EQ(PingsUnder("https://t.example/rewarded"),
              (std::vector<std::string>{"impression", "creativeView", "start", "firstQuartile", "midpoint",
                                        "thirdQuartile", "complete", "closeLinear"}));
}

constexpr const char* kProgressAt15 =
    "https://t.example/rewarded/"
    "at-1.5?head=00%3A00%3A01.500&asset=https%3A%2F%2Ft.example%2Frewarded%2Fcreative.png";

TEST_F(AdMobAdvertisingMicrosystemTest, ProgressEventsFireAtTheirOffsetsAndMacrosAreFilledIn)
{
    std::string rewarded = support::InLineVast("https://t.example/rewarded", "00:00:04");
    rewarded.insert(
        rewarded.find("</TrackingEvents>"),
        "<Tracking event=\"progress\" offset=\"00:00:01.500\">https://t.example/rewarded/"
        "at-1.5?head=[ADPLAYHEAD]&amp;asset=[ASSETURI]</Tracking>"
        "<Tracking event=\"progress\" offset=\"75%\">https://t.example/rewarded/at-75</Tracking>");
    ServeAdverts();
    m_Http->Serve(kRewardedUrl, rewarded);
    Start();
    ASSERT_TRUE(Manager().TryShowingRewardedAd([] {}));
    RunSeconds(1.4);
    EXPECT_EQ(m_Http->CountOf(kProgressAt15), 0);
    RunSeconds(0.2);
    EXPECT_EQ(m_Http->CountOf(kProgressAt15), 1)
        << "at 1.5 s, with the playhead and the media file URL-encoded in place of their macros";
    EXPECT_EQ(m_Http->CountOf("https://t.example/rewarded/at-75"), 0);
    RunSeconds(2.7);
    PressClose();
    EXPECT_EQ(m_Http->CountOf("https://t.example/rewarded/at-75"), 1);
    EXPECT_EQ(m_Http->CountOf(kProgressAt15), 1) << "each progress event fires once";
}

TEST_F(AdMobAdvertisingMicrosystemTest, AnInterstitialSkippedAfterItsOffsetTellsTheSkip)
{
    ServeAdverts("skipoffset=\"25%\"");
    Start();
    ASSERT_TRUE(Manager().TryShowingInterstitial());
    EXPECT_TRUE(AllMuted());
    RunSeconds(0.5);
    EXPECT_FALSE(Screen()->CanClose());
    EXPECT_EQ(Screen()->CountdownStatus(), "Skip in");
    EXPECT_EQ(Screen()->CountdownSeconds(), "1 s");
    RunSeconds(1.7);
    EXPECT_TRUE(Screen()->CanClose());
    PressClose();
    EXPECT_FALSE(AllMuted());
    EXPECT_EQ(PingsUnder("https://t.example/interstitial"),
              (std::vector<std::string>{"impression", "creativeView", "start", "firstQuartile", "midpoint",
                                        "skip", "closeLinear"}));
}

TEST_F(AdMobAdvertisingMicrosystemTest, AClosedInterstitialIsFollowedByANewOneAfterTheWait)
{
    ServeAdverts();
    Start();
    game::FullScreenAd* first = Provider()->Interstitial();
    ASSERT_TRUE(Manager().TryShowingInterstitial());
    RunSeconds(1.2);
    PressClose();
    EXPECT_EQ(m_Http->CountOf(kInterstitialUrl), 1);
    EXPECT_EQ(Provider()->Interstitial(), first) << "the old object stays until the new one is made";

    RunSeconds(2.9);
    EXPECT_EQ(m_Http->CountOf(kInterstitialUrl), 1);
    RunSeconds(0.3);
    EXPECT_EQ(m_Http->CountOf(kInterstitialUrl), 2);
    EXPECT_TRUE(Provider()->IsInterstitialReady());
}

TEST_F(AdMobAdvertisingMicrosystemTest, AnInterstitialWithoutASkipOffsetClosesOnlyAtItsEnd)
{
    ServeAdverts("");
    Start();
    ASSERT_TRUE(Manager().TryShowingInterstitial());
    RunSeconds(3.5);
    EXPECT_FALSE(Screen()->CanClose());
    RunSeconds(0.6);
    EXPECT_TRUE(Screen()->CanClose());
}

} // namespace
