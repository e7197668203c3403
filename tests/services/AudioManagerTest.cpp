#include "game/services/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Assets.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "support/HeadlessRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace
{
using engine::LogLevel;
using engine::NullAudioBackend;
using game::AudioManager;

constexpr double kFrame = 1.0 / 60.0;

game::AudioSettings ShippedClips()
{
    return game::AudioSettings::Load(engine::Assets(SOFTLAND_SOURCE_ASSETS));
}

// The audio object as a scene carries it: music, thrust and sound sources, then the manager.
class AudioManagerTest : public testing::Test
{
protected:
    ~AudioManagerTest() override
    {
        m_Runner.reset();
        m_Engine.reset();
    }

    /// Starts a run of the game on this test's data folder, with the audio object in its scene.
    void StartRun(int sourceCount = 3, game::AudioSettings settings = ShippedClips())
    {
        m_Runner.reset();
        m_Engine.reset();
        m_Engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{m_Folder.Path(), m_Folder.Path() / "assets"});
        m_Runner = std::make_unique<engine::HeadlessRunner>(*m_Engine, kFrame);
        m_Engine->RegisterScene(0, "Main",
                                [sourceCount, settings](engine::Engine& engine)
                                {
                                    engine::GameObject& object = engine.CreateObject("Audio");
                                    for (int i = 0; i < sourceCount; ++i)
                                        object.AddComponent<engine::AudioSource>();
                                    object.AddComponent<AudioManager>().Settings = settings;
                                });
        LoadScene();
    }
    void LoadScene()
    {
        m_Engine->LoadSceneAsync(0);
        m_Runner->Step();
    }
    void StoreMusicSwitch(int value)
    {
        engine::PlayerPrefs prefs(m_Folder.Path() / "prefs.json");
        prefs.SetInt(AudioManager::MusicEnabledKey, value);
        ASSERT_TRUE(prefs.Flush());
    }
    std::optional<int> StoredMusicSwitchOnDisk() const
    {
        engine::PlayerPrefs prefs(m_Folder.Path() / "prefs.json");
        if (!prefs.HasKey(AudioManager::MusicEnabledKey))
            return std::nullopt;
        return prefs.GetInt(AudioManager::MusicEnabledKey, -100);
    }

    AudioManager& Manager()
    {
        AudioManager* manager = AudioManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    NullAudioBackend& Audio() { return dynamic_cast<NullAudioBackend&>(m_Engine->Audio()); }
    engine::AudioSource& Source(std::size_t index)
    {
        return *Manager().Owner().GetComponents<engine::AudioSource>().at(index);
    }
    engine::AudioSource& Music() { return Source(0); }
    engine::AudioSource& Thrust() { return Source(1); }
    engine::AudioSource& Sound() { return Source(2); }
    int PlaysOf(const std::string& clipName)
    {
        const auto& plays = Audio().Plays();
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [&](const auto& play) { return play.clipName == clipName; }));
    }

    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::HeadlessRunner> m_Runner;
};

TEST_F(AudioManagerTest, FirstRunPlaysTheMusicLoopAndNothingElse)
{
    engine::LogCapture log;
    StartRun();

    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_EQ(Audio().Plays()[0].clipName, "BackgroundMusic");
    EXPECT_TRUE(Audio().Plays()[0].loop);
    EXPECT_TRUE(Manager().IsMusicEnabled());
    EXPECT_FALSE(Thrust().IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AudioManagerTest, OnlyAStoredOneMeansMusicOn)
{
    for (const int stored : {1, 0, 2, -1})
    {
        SCOPED_TRACE(stored);
        StoreMusicSwitch(stored);
        StartRun();
        EXPECT_EQ(Manager().IsMusicEnabled(), stored == 1);
        EXPECT_EQ(Music().IsPlaying(), stored == 1);
    }
}

TEST_F(AudioManagerTest, TheMusicSwitchRestartsTheMusicAndIsOnDiskAtOnce)
{
    StartRun();

    Manager().SetIsMusicEnabled(false);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(StoredMusicSwitchOnDisk(), 0);

    Manager().SetIsMusicEnabled(true);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 2) << "switching on starts the music from its beginning";
    EXPECT_EQ(StoredMusicSwitchOnDisk(), 1);

    Manager().SetIsMusicEnabled(false);
    StartRun();
    EXPECT_FALSE(Manager().IsMusicEnabled()) << "the next run keeps the player's choice";
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 0);
}

TEST_F(AudioManagerTest, TheThrustLoopStartsAndStopsOnlyOnAChange)
{
    StartRun();
    for (int step = 0; step < 50; ++step)
        Manager().SetThrustingSound(true);
    EXPECT_EQ(PlaysOf("Thrust"), 1);
    EXPECT_TRUE(Thrust().IsPlaying());
    EXPECT_TRUE(Audio().Plays().back().loop);

    Manager().SetThrustingSound(false);
    Manager().SetThrustingSound(false);
    EXPECT_FALSE(Thrust().IsPlaying());

    Manager().SetThrustingSound(true);
    EXPECT_EQ(PlaysOf("Thrust"), 2) << "each start plays the loop from its beginning";
}

TEST_F(AudioManagerTest, ACrashWhileThrustingStopsTheLoopAndPlaysTheCrashOnce)
{
    StartRun();
    Manager().SetThrustingSound(true);

    Manager().PlaySound(Manager().Settings.Crash);
    Manager().SetThrustingSound(false);

    EXPECT_FALSE(Thrust().IsPlaying());
    EXPECT_TRUE(Sound().IsPlaying());
    EXPECT_EQ(Audio().Plays().back().clipName, "Crash");
    EXPECT_FALSE(Audio().Plays().back().loop);
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(AudioManagerTest, OneShotSoundsShareOneSourceAndTheLatestStartWins)
{
    StartRun();
    Manager().PlaySound(Manager().Settings.BoostUsed);
    Manager().PlaySound(Manager().Settings.BonusPointsGained);
    Manager().PlaySound(Manager().Settings.BoostUsed);

    const auto& plays = Audio().Plays();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[1].source, plays[2].source);
    EXPECT_EQ(plays[2].source, plays[3].source);
    EXPECT_NE(plays[1].source, plays[0].source) << "not on the music source";
    EXPECT_EQ(Audio().Source(plays[3].source)->clip, Manager().Settings.BoostUsed);
}

TEST_F(AudioManagerTest, MutingSilencesWithoutStoppingOrRestarting)
{
    StartRun();
    Manager().SetThrustingSound(true);
    const std::size_t playsBefore = Audio().Plays().size();

    Manager().MuteAllAudio();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Source(i).Mute()) << i;
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Thrust().IsPlaying());

    Manager().UnmuteAllAudio();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Source(i).Mute()) << i;
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Audio().Plays().size(), playsBefore) << "heard again from where it got to, not restarted";
}

TEST_F(AudioManagerTest, AnAdvertWithTheMusicOffLeavesItOff)
{
    StoreMusicSwitch(0);
    StartRun();
    Manager().MuteAllAudio();
    Manager().UnmuteAllAudio();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 0);
}

TEST_F(AudioManagerTest, AReloadedCopyRemovesItsObjectAndTheFirstPlaysOn)
{
    StartRun();
    AudioManager* first = &Manager();
    Manager().SetThrustingSound(true);

    LoadScene();
    m_Runner->Step();

    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(PlaysOf("BackgroundMusic"), 1) << "the music is not interrupted by a scene load";
    EXPECT_TRUE(Thrust().IsPlaying());
    EXPECT_EQ(Audio().SourceCount(), 3u) << "the copy's sources went with its object";
    EXPECT_EQ(m_Engine->Find("Audio"), &first->Owner());
}

TEST_F(AudioManagerTest, MissingSourcesAndClipsAreLoggedAndStaySilent)
{
    engine::LogCapture log;
    game::AudioSettings settings = ShippedClips();
    settings.Crash = nullptr;
    StartRun(2, settings);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(Music().IsPlaying());

    Manager().PlaySound(Manager().Settings.GoodLanding);
    Manager().PlaySound(nullptr);
    Manager().SetThrustingSound(true);
    Manager().MuteAllAudio();
    EXPECT_TRUE(Thrust().IsPlaying());
    EXPECT_EQ(PlaysOf("GoodLanding"), 0);
}

} // namespace
