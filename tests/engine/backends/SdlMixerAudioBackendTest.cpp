/*
 * Runs the SDL mixer backend with SDL's dummy driver and checks the playing state it reports after
 * plays, stops, mutes and releases. Clips come from memory, from files that are decoded and from
 * files that are streamed, and a stop or a missing clip has to look the same however the sound is
 * delivered. Mixer channels belong to the process, so a backend has to be closed before the next
 * one opens; a local unique_ptr sees to that. The captured log separates expected silence from
 * silence that deserves a warning.
 */
#include "engine/backends/SdlMixerAudioBackend.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/platform/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{
using engine::LogLevel;

engine::AudioClipPtr Clip(std::string name, int sampleRate = 48000, int channels = 2, double seconds = 0.5)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    // The number of samples is frames times channels: 48000 * 0.5 * 2 = 48000 by default. A rate
    // of 0 gives an empty clip.
    clip->samples.assign(static_cast<std::size_t>(sampleRate * seconds) * channels, 1000);
    return clip;
}

// The machines that run the tests have no sound card; the dummy driver mixes in real time, silently.
class SdlMixerAudioBackendTest : public testing::Test
{
protected:
    // Has to be set before a test creates the backend, which opens the device on creation.
    support::ScopedEnvironment m_Driver{"SDL_AUDIODRIVER", "dummy"};
    engine::LogCapture m_Log;
};

TEST_F(SdlMixerAudioBackendTest, PlayLoopMuteAndStopReportThePlayingState)
{
    std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0u) << "the dummy driver was asked for: no fallback";
    const engine::AudioSourceId music = audio->CreateSource();
    const engine::AudioSourceId sound = audio->CreateSource();
    ASSERT_NE(music, engine::NoAudioSource);
    EXPECT_FALSE(audio->IsPlaying(music));

    audio->Play(music, Clip("Music", 48000, 2, 10.0), true);
    // The click lasts half a second and the driver mixes in real time, so the checks down to the
    // one after Stop(music) must run within that time.
    audio->Play(sound, Clip("Click", 22050, 1), false);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(sound)) << "a mono clip at another rate is converted, not refused";

    audio->SetMuted(music, true);
    EXPECT_TRUE(audio->IsPlaying(music)) << "muting keeps the source running";
    audio->SetMuted(music, false);

    audio->Stop(music);
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(sound)) << "sources are independent";

    audio->Play(sound, nullptr, false);
    EXPECT_FALSE(audio->IsPlaying(sound)) << "a missing clip stops the source";
    // A rate of 0 with 3 channels also leaves the clip without samples; it has to end as silence,
    // with no error logged.
    audio->Play(sound, Clip("Broken", 0, 3), false);
    EXPECT_FALSE(audio->IsPlaying(sound));

    audio->Play(sound, Clip("Click"), false);
    audio->DestroySource(sound);
    EXPECT_FALSE(audio->IsPlaying(sound));
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 0u);
}

TEST_F(SdlMixerAudioBackendTest, AReleasedChannelServesTheNextSourceWithFullVolume)
{
    std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend();
    ASSERT_NE(audio, nullptr);
    const engine::AudioSourceId first = audio->CreateSource();
    audio->SetMuted(first, true);
    audio->Play(first, Clip("Music"), true);
    audio->DestroySource(first);

    const engine::AudioSourceId second = audio->CreateSource();
    EXPECT_NE(second, first);
    audio->Play(second, Clip("Music"), true);
    EXPECT_TRUE(audio->IsPlaying(second));
    // The second source may have taken over the channel of the first, so the backend must ignore
    // the released id instead of mapping it to that channel.
    audio->Stop(first);
    EXPECT_TRUE(audio->IsPlaying(second)) << "the old id must not reach the channel it gave up";
}

TEST_F(SdlMixerAudioBackendTest, OpensAgainAfterCloseButNotTwiceAtOnce)
{
    {
        // The scope closes the first backend before the next open below; without it that call
        // would be refused as well.
        std::unique_ptr<engine::AudioBackend> first = engine::CreateSdlMixerAudioBackend();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(engine::CreateSdlMixerAudioBackend(), nullptr)
            << "mixer channels are shared by the process";
        EXPECT_EQ(m_Log.Count(LogLevel::Error), 1u);
    }
    std::unique_ptr<engine::AudioBackend> again = engine::CreateSdlMixerAudioBackend();
    ASSERT_NE(again, nullptr);
    const engine::AudioSourceId source = again->CreateSource();
    again->Play(source, Clip("Music"), true);
    EXPECT_TRUE(again->IsPlaying(source));
}

TEST_F(SdlMixerAudioBackendTest, ADeviceThatCannotOpenFallsBackToTheDummyDriverWithOneWarning)
{
    // Replaces the fixture's dummy value, so the first attempt to open a device has to fail.
    support::ScopedEnvironment missingDriver("SDL_AUDIODRIVER", "no-such-driver");
    std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 0u);
    const engine::AudioSourceId source = audio->CreateSource();
    audio->Play(source, Clip("Music"), true);
    EXPECT_TRUE(audio->IsPlaying(source));
}

TEST_F(SdlMixerAudioBackendTest, AShippedClipIsDecodedFromItsFileAndABrokenFileIsSilenceWithOneWarning)
{
    std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend();
    ASSERT_NE(audio, nullptr);
    const engine::AudioSourceId source = audio->CreateSource();

    // The Assets object is a temporary that is gone after this statement; the clip carries its own
    // file path, so it can still be decoded when it is played.
    const engine::AudioClipPtr thrust =
        engine::LoadAudioClip(engine::Assets(SOFTLAND_SOURCE_ASSETS), "Thrust");
    audio->Play(source, thrust, true);
    EXPECT_TRUE(audio->IsPlaying(source));
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0u);
    audio->Stop(source);
    EXPECT_FALSE(audio->IsPlaying(source)) << "a stopped loop counts as stopped while it fades out";
    // Stopping again during the fade must not hinder the next start, which comes while the old
    // sound may still be fading.
    audio->Stop(source);
    audio->Play(source, thrust, true);
    EXPECT_TRUE(audio->IsPlaying(source)) << "and starts again at once, as a pulsed engine does";

    support::TempDirectory folder;
    std::filesystem::create_directories(folder.Path() / "audio");
    std::ofstream(folder.Path() / "audio" / "Broken.ogg") << "not a sound";
    const engine::AudioClipPtr broken = engine::LoadAudioClip(engine::Assets(folder.Path()), "Broken");
    ASSERT_NE(broken, nullptr) << "the file is there; only the mixer finds it broken";
    // The loop started above is still running, so this play has to stop it even though there is
    // nothing to put in its place.
    audio->Play(source, broken, false);
    EXPECT_FALSE(audio->IsPlaying(source)) << "the broken clip cut off the loop and plays as silence";
    audio->Play(source, broken, false);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u) << "warned once, not at every play";
}

TEST_F(SdlMixerAudioBackendTest, AStreamedClipStopsMutesAndRestartsAsADecodedOneDoes)
{
    std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend();
    ASSERT_NE(audio, nullptr);
    const engine::AudioSourceId music = audio->CreateSource();
    const engine::AudioSourceId sound = audio->CreateSource();
    const engine::Assets shipped(SOFTLAND_SOURCE_ASSETS);
    const engine::AudioClipPtr loop =
        engine::LoadAudioClip(shipped, "BackgroundMusic", engine::AudioFileDelivery::Streamed);
    ASSERT_NE(loop, nullptr);

    audio->Play(music, loop, true);
    audio->Play(sound, engine::LoadAudioClip(shipped, "Crash"), false);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(sound)) << "the stream and the channels play side by side";
    // Volume and mute are changed together, since setting the volume of a muted stream must not
    // end it.
    audio->SetMuted(music, true);
    audio->SetVolume(music, 0.4f);
    EXPECT_TRUE(audio->IsPlaying(music)) << "muting keeps the stream running";
    audio->SetMuted(music, false);

    audio->Stop(music);
    EXPECT_FALSE(audio->IsPlaying(music)) << "a stopped stream counts as stopped while it fades out";
    EXPECT_TRUE(audio->IsPlaying(sound));
    audio->Play(music, loop, true);
    EXPECT_TRUE(audio->IsPlaying(music)) << "and starts again at once";

    // There is one stream, and music holds it. The same clip on another source is therefore
    // decoded, so both play, and destroying that source below must not touch the stream.
    audio->Play(sound, loop, true);
    EXPECT_TRUE(audio->IsPlaying(sound)) << "a second streamed play while the stream is taken is decoded";
    EXPECT_TRUE(audio->IsPlaying(music)) << "and leaves the stream to its source";
    audio->DestroySource(sound);
    EXPECT_TRUE(audio->IsPlaying(music));
    audio->Play(music, nullptr, false);
    EXPECT_FALSE(audio->IsPlaying(music)) << "a missing clip stops the stream too";
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 0u);
}

TEST_F(SdlMixerAudioBackendTest, AStreamedFileThatDoesNotOpenIsSilenceWithOneWarning)
{
    std::unique_ptr<engine::AudioBackend> audio = engine::CreateSdlMixerAudioBackend();
    ASSERT_NE(audio, nullptr);
    const engine::AudioSourceId source = audio->CreateSource();
    support::TempDirectory folder;
    std::filesystem::create_directories(folder.Path() / "audio");
    std::ofstream(folder.Path() / "audio" / "Broken.ogg") << "not a sound";
    // The loader accepts the file because it exists; the failure shows when the first play tries
    // to open it.
    const engine::AudioClipPtr broken =
        engine::LoadAudioClip(engine::Assets(folder.Path()), "Broken", engine::AudioFileDelivery::Streamed);
    ASSERT_NE(broken, nullptr);

    audio->Play(source, broken, true);
    EXPECT_FALSE(audio->IsPlaying(source));
    audio->Play(source, broken, true);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u) << "warned once, not at every play";
    // After two failed plays the source must still be usable, and a good clip starts on it without
    // a new backend.
    audio->Play(source,
                engine::LoadAudioClip(engine::Assets(SOFTLAND_SOURCE_ASSETS), "BackgroundMusic",
                                      engine::AudioFileDelivery::Streamed),
                true);
    EXPECT_TRUE(audio->IsPlaying(source)) << "a good clip takes the stream over";
}

} // namespace
