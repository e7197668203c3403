/*
 * Exercises the audio component through a real engine and reads the outcome from the engine's
 * backend. A component's requests reach the backend once its object is active, and the silent
 * backend keeps the starts and source states that the tests compare. A second backend, defined
 * here, writes to a shared log so that the order of destruction can be read after the engine is
 * gone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/NullAudioBackend.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::AudioSource;
using engine::NullAudioBackend;

namespace
{

engine::AudioClipPtr Clip(std::string name)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    // The samples must not be empty, because the silent backend plays nothing for an empty clip;
    // their values do not matter here.
    clip->samples.assign(960, 0);
    return clip;
}

NullAudioBackend& NullAudio(engine::Engine& engine)
{
    auto* audio = dynamic_cast<NullAudioBackend*>(&engine.Audio());
    EXPECT_NE(audio, nullptr) << "the engine starts with the silent backend";
    return *audio;
}

TEST(AudioSourceTest, WhatIsAskedBeforeCreationTakesEffectWhenTheObjectBecomesActive)
{
    support::TestEngine test;
    NullAudioBackend& audio = NullAudio(test.Engine());
    engine::GameObject& object = test.Engine().CreateObject("Speaker");
    // Switched off before the component is added, so the source has to keep the clip, loop, mute
    // and play request itself: the backend still counts no source below.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.Clip = Clip("Music");
    source.Loop = true;
    source.SetMute(true);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.SourceCount(), 0u);

    object.SetActive(true);

    // The remembered Play arrives once, and the mute asked for before the backend source existed
    // is applied as well.
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clipName, "Music");
    EXPECT_TRUE(audio.Plays()[0].loop);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(audio.Source(audio.Plays()[0].source)->muted);
}

TEST(AudioSourceTest, ACopyHasItsOwnSilentSourceAndRemovalReleasesIt)
{
    support::TestEngine test;
    NullAudioBackend& audio = NullAudio(test.Engine());
    engine::GameObject& original = test.Engine().CreateObject("Speaker");
    AudioSource& source = original.AddComponent<AudioSource>();
    source.Clip = Clip("Music");
    source.Play();

    engine::GameObject& copy = test.Engine().Instantiate(original, nullptr);
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_EQ(copied->Clip, source.Clip);
    EXPECT_EQ(audio.SourceCount(), 2u);

    copied->Stop();
    EXPECT_TRUE(source.IsPlaying()) << "stopping the copy must not stop the original";

    test.Engine().Remove(copy);
    // A frame runs after Remove, and the backend's count is expected to drop from 2 to 1 by the
    // end of it.
    test.RunFrames(1, 0.02);
    EXPECT_EQ(audio.SourceCount(), 1u);
}

// Records, into a log that outlives the engine, the calls that matter for the teardown order.
class TeardownBackend final : public engine::AudioBackend
{
public:
    explicit TeardownBackend(std::shared_ptr<std::vector<std::string>> log) : m_Log(std::move(log)) {}
    ~TeardownBackend() override { m_Log->push_back("backend destroyed"); }
    engine::AudioSourceId CreateSource() override { return NextSourceId(); }
    void DestroySource(engine::AudioSourceId) override { m_Log->push_back("source released"); }
    void Play(engine::AudioSourceId, engine::AudioClipPtr, bool) override {}
    void Stop(engine::AudioSourceId) override {}
    void SetVolume(engine::AudioSourceId, float) override {}
    void SetMuted(engine::AudioSourceId, bool) override {}
    bool IsPlaying(engine::AudioSourceId) const override { return false; }

private:
    std::shared_ptr<std::vector<std::string>> m_Log;
};

TEST(AudioSourceTest, TheBackendOutlivesEverySourceWhenTheEngineGoes)
{
    // Held by a shared pointer, because the backend's destructor still writes to it while the
    // engine is going; the inner scope ends the engine before the log is read.
    auto log = std::make_shared<std::vector<std::string>>();
    {
        support::TestEngine test;
        test.Engine().SetAudio(std::make_unique<TeardownBackend>(log));
        engine::GameObject& survivor = test.Engine().CreateObject("Survivor");
        survivor.AddComponent<AudioSource>();
        // One object is kept across loads and one is not, so both kinds must release their source
        // before the backend goes.
        test.Engine().KeepAcrossLoads(survivor);
        test.Engine().CreateObject("Plain").AddComponent<AudioSource>();
    }
    EXPECT_EQ(*log, (std::vector<std::string>{"source released", "source released", "backend destroyed"}));
}

TEST(AudioSourceTest, ClearingTheBackendPutsTheSilentOneBack)
{
    support::TestEngine test;
    test.Engine().SetAudio(nullptr);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&test.Engine().Audio()), nullptr);
}

} // namespace
