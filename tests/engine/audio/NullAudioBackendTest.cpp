/*
 * Pins down the bookkeeping of the silent backend, which tracks its sources without making a
 * sound. A start on a known source with a non-empty clip is recorded, counted and passed to the
 * listener, while one with a missing or empty clip or an unknown id is not. Further tests check
 * that ids stay unique between backends and that the record of starts is bounded while the
 * counters are not.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::NullAudioBackend;

namespace
{

engine::AudioClipPtr Clip(std::string name, std::size_t samples = 480)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(samples, 0);
    return clip;
}

TEST(NullAudioBackendTest, RecordsEveryStartWithItsSourceAndLoopAndTellsTheListener)
{
    NullAudioBackend audio;
    const engine::AudioSourceId music = audio.CreateSource();
    const engine::AudioSourceId sound = audio.CreateSource();
    std::vector<std::pair<std::string, bool>> heard;
    audio.OnPlay([&](std::string_view name, bool loop) { heard.emplace_back(name, loop); });

    audio.Play(music, Clip("Music"), true);
    audio.Play(sound, Clip("Crash"), false);
    audio.Play(sound, Clip("Crash"), false);

    ASSERT_EQ(audio.Plays().size(), 3u);
    EXPECT_EQ(audio.Plays()[0].source, music);
    EXPECT_EQ(audio.Plays()[1].source, sound);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{
                         {"Music", true}, {"Crash", false}, {"Crash", false}}));
    // The same clip on the same source again is a new start: two of the three plays went to this
    // source, so its count is 2.
    EXPECT_EQ(audio.Source(sound)->playCount, 2);
    EXPECT_TRUE(audio.Source(music)->loop);
}

TEST(NullAudioBackendTest, MuteKeepsTheSourcePlayingAndStopEndsIt)
{
    NullAudioBackend audio;
    const engine::AudioSourceId source = audio.CreateSource();
    audio.Play(source, Clip("Thrust"), true);

    audio.SetMuted(source, true);
    // Volume is limited to 1.0, so 3.0 is stored as 1.0; setting it must not undo the mute.
    audio.SetVolume(source, 3.0f);
    EXPECT_TRUE(audio.IsPlaying(source));
    EXPECT_TRUE(audio.Source(source)->muted);
    EXPECT_EQ(audio.Source(source)->volume, 1.0f) << "clamped";

    audio.Stop(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_TRUE(audio.Source(source)->muted) << "stopping is not unmuting";
    EXPECT_EQ(audio.Source(source)->playCount, 1);
}

TEST(NullAudioBackendTest, MissingOrEmptyClipsAndUnknownSourcesPlayNothing)
{
    NullAudioBackend audio;
    int told = 0;
    audio.OnPlay([&](std::string_view, bool) { ++told; });
    const engine::AudioSourceId source = audio.CreateSource();
    audio.Play(source, Clip("Music"), true);

    audio.Play(source, nullptr, false);
    EXPECT_FALSE(audio.IsPlaying(source)) << "a missing clip stops what played";
    audio.Play(source, Clip("Empty", 0), false);
    EXPECT_FALSE(audio.IsPlaying(source));

    // Neither id belongs to a source of this backend, so both calls must be ignored without
    // creating one.
    audio.Play(engine::NoAudioSource, Clip("Music"), true);
    audio.Play(source + 1000, Clip("Music"), true);
    EXPECT_FALSE(audio.IsPlaying(source + 1000));

    audio.DestroySource(source);
    audio.Play(source, Clip("Music"), true);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(audio.SourceCount(), 0u);
    // Of the six Play calls above, just the first was a real start.
    EXPECT_EQ(told, 1);
}

TEST(NullAudioBackendTest, SourceIdsAreNeverReusedAcrossBackends)
{
    NullAudioBackend first;
    const engine::AudioSourceId kept = first.CreateSource();
    // Released at once so that its id would be free for reuse; a holder of the old id must not
    // reach a source made later, here or in another backend.
    first.DestroySource(kept);
    NullAudioBackend second;
    const engine::AudioSourceId fresh = second.CreateSource();
    EXPECT_NE(kept, fresh);
    EXPECT_NE(first.CreateSource(), fresh);
    EXPECT_FALSE(second.IsPlaying(kept));
}

TEST(NullAudioBackendTest, ALongRunKeepsOnlyTheLatestStartsButCountsThemAll)
{
    NullAudioBackend audio;
    const engine::AudioSourceId sound = audio.CreateSource();
    const engine::AudioClipPtr crash = Clip("Crash");
    const engine::AudioClipPtr bonus = Clip("Bonus");
    // The count is even, so the last start, i = 199999, is odd and uses Bonus. The oldest one kept
    // is i = 200000 - RecordedPlays; it is Crash, which holds only while RecordedPlays is even.
    constexpr int Starts = 200000;

    for (int i = 0; i < Starts; ++i)
        audio.Play(sound, i % 2 == 0 ? crash : bonus, false);

    EXPECT_EQ(audio.Plays().size(), NullAudioBackend::RecordedPlays);
    EXPECT_EQ(audio.TotalPlays(), static_cast<std::uint64_t>(Starts));
    EXPECT_EQ(audio.Plays().back().clipName, "Bonus") << "the newest start is kept";
    EXPECT_EQ(audio.Plays().front().clipName, "Crash");
    EXPECT_EQ(audio.Source(sound)->playCount, Starts);
}

} // namespace
