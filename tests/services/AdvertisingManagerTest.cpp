#include "game/services/AdvertisingManager.h"

#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "game/services/DebugAdvertisingMicrosystem.h"
#include "support/HeadlessRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using engine::LogLevel;
using game::AdvertisingManager;
using game::DebugAdvertisingMicrosystem;

constexpr double kFrame = 1.0 / 60.0;

/// What the fake providers were asked, as "name:operation", in order.
using CallLog = std::vector<std::string>;

// Stands in for the ad network provider: readiness is set by the test, and it keeps the callbacks it is
// given for the test to run, as the network does when its video ends.
class FakeProvider : public engine::ComponentOf<FakeProvider>, public game::IAdvertisingProvider
{
public:
    std::string Name;
    // Has to be set before the first frame, since initialising already writes through it.
    std::shared_ptr<CallLog> Calls;
    bool RewardedReady = false;
    bool InterstitialReady = false;
    // Stays null until this fake is asked to show a video, so a null check proves that the request
    // went elsewhere. A later request overwrites it.
    std::function<void()> HeldRewardCallback;
    std::function<void()> HeldReturnCallback;

    void Initialize() override { Calls->push_back(Name + ":Initialize"); }
    // Leaves no entry, so taking a scene apart does not disturb the expected call lists.
    void Deinitialize() override {}
    // Questions are recorded as well as shows; that is how tests see which providers were passed
    // over and which were not reached.
    bool IsInterstitialReady() override
    {
        Calls->push_back(Name + ":IsInterstitialReady");
        return InterstitialReady;
    }
    void ShowInterstitial(std::function<void()> returnedToGameCallback) override
    {
        Calls->push_back(Name + ":ShowInterstitial");
        HeldReturnCallback = std::move(returnedToGameCallback);
    }
    bool IsRewardedAdReady() override
    {
        Calls->push_back(Name + ":IsRewardedAdReady");
        return RewardedReady;
    }
    void ShowRewardedAd(std::function<void()> successCallback) override
    {
        Calls->push_back(Name + ":ShowRewardedAd");
        HeldRewardCallback = std::move(successCallback);
    }
};

class AdvertisingManagerTest : public testing::Test
{
protected:
    AdvertisingManagerTest()
        : m_Engine(engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"}),
          m_Runner(m_Engine, kFrame)
    {
    }

    /// The manager's object as a scene carries it; "debug" adds the debug provider, any other name a fake.
    void BuildAdsObjectInEveryLoad(std::vector<std::string> providers)
    {
        // The names are captured by value because the builder runs at each load, long after the
        // caller's list has gone.
        m_Engine.RegisterScene(0, "Main", [this, providers](engine::Engine&) { AddAdsObject(providers); });
    }
    // The manager is added first and the providers after it in the given order, which is the order
    // in which it later asks them. They only have to be present by the first frame, when it
    // collects them.
    engine::GameObject& AddAdsObject(const std::vector<std::string>& providers)
    {
        engine::GameObject& object = m_Engine.CreateObject("Ads");
        object.AddComponent<AdvertisingManager>();
        for (const std::string& name : providers)
        {
            if (name == "debug")
            {
                object.AddComponent<DebugAdvertisingMicrosystem>();
                continue;
            }
            FakeProvider& fake = object.AddComponent<FakeProvider>();
            fake.Name = name;
            fake.Calls = m_Calls;
        }
        return object;
    }
    void LoadScene()
    {
        // The load takes effect in the step that follows, and the manager has started by the end
        // of it, so tests may use it straight away.
        m_Engine.LoadSceneAsync(0);
        m_Runner.Step();
    }
    FakeProvider& Fake(const std::string& name)
    {
        // Searches the object of the current manager, so it cannot be used once that manager is
        // gone. An unknown name throws, which fails the test with a readable message instead of a
        // null access.
        for (FakeProvider* fake : AdvertisingManager::Instance()->Owner().GetComponents<FakeProvider>())
            if (fake->Name == name)
                return *fake;
        throw std::runtime_error("no fake provider " + name);
    }
    AdvertisingManager& Manager() { return *AdvertisingManager::Instance(); }

    // The order of these members matters: the engine is built from the folder's path and the
    // runner from the engine, so each must be declared after what it uses.
    support::TempDirectory m_Folder;
    engine::Engine m_Engine;
    engine::HeadlessRunner m_Runner;
    // Shared with the fakes, because this member is destroyed before the engine that owns them;
    // their share keeps the list valid until they go.
    std::shared_ptr<CallLog> m_Calls = std::make_shared<CallLog>();
    engine::LogCapture m_Log;
};

TEST_F(AdvertisingManagerTest, ProvidersAreCollectedAndInitialisedInComponentOrderOnTheFirstFrame)
{
    engine::GameObject& object = AddAdsObject({"network", "debug"});
    // This fake writes to the same list, so a search that included child objects would leave a
    // second entry there.
    object.CreateChild("Child").AddComponent<FakeProvider>().Calls = m_Calls;
    int rewards = 0;
    // The instance is available as soon as the component is added, while starting waits for the
    // first frame. In between, requests are refused without any provider being asked.
    EXPECT_FALSE(Manager().IsStarted());
    EXPECT_FALSE(Manager().TryShowingRewardedAd([&] { ++rewards; }))
        << "nothing is ready before the first frame";
    EXPECT_FALSE(Manager().IsRewardedVideoAvailable());
    EXPECT_FALSE(Manager().TryShowingInterstitial());

    m_Runner.Step();

    EXPECT_TRUE(Manager().IsStarted());
    EXPECT_EQ(*m_Calls, CallLog{"network:Initialize"}) << "child objects are not searched";
    EXPECT_EQ(m_Log.Entries(), (std::vector<engine::LogEntry>{{LogLevel::Info, "ADs debug: Initialized"}}));
    // Twice the one second after which the debug provider grants a reward, so a callback kept from
    // the refused request would have run by now.
    m_Runner.RunFor(2.0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdvertisingManagerTest, WithoutProvidersEveryOperationAnswersFalse)
{
    BuildAdsObjectInEveryLoad({});
    LoadScene();
    int rewards = 0;
    EXPECT_TRUE(Manager().IsStarted());
    EXPECT_FALSE(Manager().TryShowingRewardedAd([&] { ++rewards; }));
    EXPECT_FALSE(Manager().IsRewardedVideoAvailable());
    EXPECT_FALSE(Manager().TryShowingInterstitial());
    // A return without a video must do nothing, and the callback refused above must not be run by
    // it.
    Manager().OnReturnFromRewardedAd();
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdvertisingManagerTest, TheFirstReadyProviderShowsAndLaterOnesAreNotAsked)
{
    BuildAdsObjectInEveryLoad({"a", "b", "c"});
    LoadScene();
    Fake("b").RewardedReady = true;
    Fake("c").RewardedReady = true;
    Fake("c").InterstitialReady = true;
    // Removes the entries from initialising, so that the comparison holds only what the request
    // causes.
    m_Calls->clear();

    EXPECT_TRUE(Manager().TryShowingRewardedAd([] {}));
    // The first provider is not ready, the second is and shows, and the third leaves no entry
    // although it is ready too.
    EXPECT_EQ(*m_Calls, (CallLog{"a:IsRewardedAdReady", "b:IsRewardedAdReady", "b:ShowRewardedAd"}));

    m_Calls->clear();
    EXPECT_TRUE(Manager().TryShowingInterstitial());
    // Readiness is separate for each kind: the second provider has a video but no interstitial, so
    // the search goes on to the third.
    EXPECT_EQ(*m_Calls, (CallLog{"a:IsInterstitialReady", "b:IsInterstitialReady", "c:IsInterstitialReady",
                                 "c:ShowInterstitial"}));
}

TEST_F(AdvertisingManagerTest, OnAdShownTellsEachAdvertAProviderIsAskedToShowBeforeItShows)
{
    BuildAdsObjectInEveryLoad({"network"});
    LoadScene();
    std::vector<AdvertisingManager::AdKind> shown;
    Manager().OnAdShown.Subscribe(
        [&](AdvertisingManager::AdKind kind)
        {
            shown.push_back(kind);
            // Written to the same list as the provider calls, since two separate lists could not
            // show that the event comes before the show.
            m_Calls->push_back("shown");
        });
    EXPECT_FALSE(Manager().TryShowingRewardedAd([] {}));
    EXPECT_FALSE(Manager().TryShowingInterstitial());
    EXPECT_TRUE(shown.empty()) << "nothing was ready, nothing was shown";

    Fake("network").RewardedReady = true;
    Fake("network").InterstitialReady = true;
    // Also drops the questions asked by the two refused requests above.
    m_Calls->clear();
    ASSERT_TRUE(Manager().TryShowingRewardedAd([] {}));
    ASSERT_TRUE(Manager().TryShowingInterstitial());

    EXPECT_EQ(shown, (std::vector{AdvertisingManager::AdKind::RewardedVideo,
                                  AdvertisingManager::AdKind::Interstitial}));
    EXPECT_EQ(*m_Calls, (CallLog{"network:IsRewardedAdReady", "shown", "network:ShowRewardedAd",
                                 "network:IsInterstitialReady", "shown", "network:ShowInterstitial"}));
}

TEST_F(AdvertisingManagerTest, ARefusedRequestDropsItsCallbackForGood)
{
    BuildAdsObjectInEveryLoad({"network"});
    LoadScene();
    std::vector<std::string> rewarded;
    EXPECT_FALSE(Manager().TryShowingRewardedAd([&] { rewarded.push_back("refused"); }));

    Fake("network").RewardedReady = true;
    ASSERT_TRUE(Manager().TryShowingRewardedAd([&] { rewarded.push_back("shown"); }));
    // Plays the part of the network ending its video. Had the refused callback been queued, it
    // would appear in the list as well.
    Fake("network").HeldRewardCallback();

    EXPECT_EQ(rewarded, std::vector<std::string>{"shown"});
}

TEST_F(AdvertisingManagerTest, TheDebugProviderGrantsTheRewardAfterOneRealSecondEvenWhileTheGameIsStopped)
{
    BuildAdsObjectInEveryLoad({"debug", "network"});
    LoadScene();
    Fake("network").RewardedReady = true;
    // Game time stands still from here on, so the reward can arrive only if the debug provider
    // counts real time.
    m_Engine.GetTime().SetTimeScale(0.0f);
    m_Calls->clear();
    int rewards = 0;

    ASSERT_TRUE(Manager().TryShowingRewardedAd([&] { ++rewards; }));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "ADs debug: Rewarded Ad shown."));
    EXPECT_TRUE(m_Calls->empty()) << "the debug provider is always ready, so the network is never asked";

    // Fifty-nine frames make about 0.983 s, just short of the second; the next step completes it.
    // The run after that shows that the reward is not repeated.
    m_Runner.RunFrames(59);
    EXPECT_EQ(rewards, 0);
    m_Runner.Step();
    EXPECT_EQ(rewards, 1) << "one second of real time at 60 frames a second";
    m_Runner.RunFor(3.0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertisingManagerTest, AnUnloadedNetworkVideoFallsThroughToTheDebugProvider)
{
    BuildAdsObjectInEveryLoad({"network", "debug"});
    LoadScene();
    int rewards = 0;

    // The network is not ready, but one ready provider is enough for a video to count as
    // available.
    EXPECT_TRUE(Manager().IsRewardedVideoAvailable());
    ASSERT_TRUE(Manager().TryShowingRewardedAd([&] { ++rewards; }));
    m_Runner.RunFor(1.0);

    EXPECT_EQ(rewards, 1);
    // Being asked whether it is ready is all that happened to the network; it received no
    // callback.
    EXPECT_TRUE(Fake("network").HeldRewardCallback == nullptr);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "ADs debug: Rewarded Ad shown."));
}

TEST_F(AdvertisingManagerTest, ASecondRequestBeforeTheFirstVideoReturnsReplacesTheCallback)
{
    BuildAdsObjectInEveryLoad({"debug"});
    LoadScene();
    std::vector<std::string> rewarded;

    ASSERT_TRUE(Manager().TryShowingRewardedAd([&] { rewarded.push_back("first"); }));
    // Half a second separates the requests, so the first video returns 60 frames after its start
    // and the second one 30 frames later.
    m_Runner.RunFrames(30);
    ASSERT_TRUE(Manager().TryShowingRewardedAd([&] { rewarded.push_back("second"); }));
    m_Runner.RunFor(2.0);

    // The manager holds one callback and a return does not clear it. Both videos therefore run the
    // later one, and the first callback is lost.
    EXPECT_EQ(rewarded, (std::vector<std::string>{"second", "second"}));
}

TEST_F(AdvertisingManagerTest, ARewardThatStartsTheNextVideoRunsToItsEnd)
{
    BuildAdsObjectInEveryLoad({"network"});
    LoadScene();
    Fake("network").RewardedReady = true;
    std::vector<std::string> rewarded;
    std::string captured = "kept alive by the callback";

    ASSERT_TRUE(Manager().TryShowingRewardedAd(
        [&, captured]
        {
            // Replaces the manager's callback while that very callback is running. The captured
            // text is read afterwards, so the manager must keep the running one alive until it has
            // finished.
            Manager().TryShowingRewardedAd([&] { rewarded.push_back("next"); });
            rewarded.push_back(captured);
        }));
    Fake("network").HeldRewardCallback();
    // The second return belongs to the video requested from inside the first reward, so it runs
    // the inner callback.
    Fake("network").HeldRewardCallback();

    EXPECT_EQ(rewarded, (std::vector<std::string>{"kept alive by the callback", "next"}));
}

TEST_F(AdvertisingManagerTest, TheDebugInterstitialReturnsAtOnce)
{
    BuildAdsObjectInEveryLoad({"network", "debug"});
    LoadScene();

    EXPECT_TRUE(Manager().TryShowingInterstitial());

    // No frame has been stepped since the request, so the debug provider answers within the call
    // itself.
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "ADs debug: Interstitial shown."));
    EXPECT_TRUE(Fake("network").HeldReturnCallback == nullptr);
}

TEST_F(AdvertisingManagerTest, AReloadedCopyRemovesItsWholeObjectBeforeItsProvidersStart)
{
    BuildAdsObjectInEveryLoad({"debug", "network"});
    LoadScene();
    AdvertisingManager* first = &Manager();

    // Builds a second object with its own manager and providers while the first is still alive.
    // The copy has to give way before its providers are initialised.
    LoadScene();
    // One more frame gives a provider of the copy that was still waiting to start the chance to
    // show itself in the logs.
    m_Runner.Step();

    EXPECT_EQ(AdvertisingManager::Instance(), first);
    EXPECT_EQ(m_Log.Count(LogLevel::Info, "ADs debug: Initialized"), 1u);
    // The fakes of both loads share this list, so a single entry proves that the copy's provider
    // was not initialised.
    EXPECT_EQ(*m_Calls, CallLog{"network:Initialize"});
    EXPECT_EQ(m_Engine.Find("Ads"), &first->Owner());
}

TEST_F(AdvertisingManagerTest, AVideoReturningAfterTheManagerWentDoesNothing)
{
    BuildAdsObjectInEveryLoad({"network"});
    LoadScene();
    Fake("network").RewardedReady = true;
    int rewards = 0;
    ASSERT_TRUE(Manager().TryShowingRewardedAd([&] { ++rewards; }));
    // Copied beforehand, because the fake is looked up through the manager and is out of reach
    // once that has been removed.
    std::function<void()> lateReturn = Fake("network").HeldRewardCallback;

    Manager().RemoveSelf();
    m_Runner.Step();
    // The callback outlives the manager it was made for, so it has to notice that the manager is
    // gone instead of using it.
    lateReturn();

    EXPECT_EQ(rewards, 0);
}

TEST(DebugAdvertisingMicrosystemTest, LogsEachOperationWithItsFixedText)
{
    engine::LogCapture log;
    // Created on its own, without an engine or an owning object, which is enough for the
    // operations called here.
    DebugAdvertisingMicrosystem debug;
    int returned = 0;

    debug.Initialize();
    debug.ShowInterstitial([&] { ++returned; });
    // A null callback is accepted: the show is still logged, and the count of returns stays at 1.
    debug.ShowInterstitial(nullptr);
    debug.Deinitialize();

    EXPECT_EQ(log.Entries(),
              (std::vector<engine::LogEntry>{{LogLevel::Info, "ADs debug: Initialized"},
                                             {LogLevel::Info, "ADs debug: Interstitial shown."},
                                             {LogLevel::Info, "ADs debug: Interstitial shown."},
                                             {LogLevel::Info, "ADs debug: Deinitialized"}}));
    EXPECT_EQ(returned, 1);
    EXPECT_TRUE(debug.IsRewardedAdReady());
    EXPECT_TRUE(debug.IsInterstitialReady());
}

} // namespace
