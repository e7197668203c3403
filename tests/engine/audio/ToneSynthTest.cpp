/*
 * Compares generated clips with what their arguments promise: length, level, waveform,
 * repeatability and behaviour on absurd input. Samples are 16 bits wide, so levels are checked
 * against a full scale of 32767. A rate of 8000 is used where sample counts matter, which keeps
 * the numbers round: half a second is 4000 frames.
 */
#include "engine/audio/ToneSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace
{

int Peak(const engine::AudioClip& clip)
{
    int peak = 0;
    for (const std::int16_t sample : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

TEST(ToneSynthTest, ClipsHaveTheAskedLengthAndLevelAndFadeAtTheEnds)
{
    const engine::ToneSynth synth(8000);
    // Half of full scale gives a peak near 16384, and the fades at either end last 0.01 s, or 80
    // samples.
    const engine::AudioClipPtr tone = synth.Tone("Beep", 440.0, 0.5, 0.5f, {0.01, 0.01, 0.0});
    EXPECT_EQ(tone->name, "Beep");
    EXPECT_EQ(tone->channels, 1);
    EXPECT_EQ(tone->sampleRate, 8000);
    EXPECT_EQ(tone->FrameCount(), 4000u);
    EXPECT_NEAR(Peak(*tone), 16384, 200);
    EXPECT_EQ(tone->samples.front(), 0);
    EXPECT_LT(std::abs(tone->samples.back()), 1700) << "the release brings it down to silence";

    const engine::AudioClipPtr melody =
        synth.Melody("Tune", {{440.0, 0.25}, {0.0, 0.25}, {660.0, 0.5}}, 1.0f);
    // 0.25 + 0.25 + 0.5 s at 8000 Hz is 8000 frames; the note of frequency 0 covers samples 2000
    // to 3999.
    EXPECT_EQ(melody->FrameCount(), 8000u);
    EXPECT_TRUE(std::all_of(melody->samples.begin() + 2000, melody->samples.begin() + 4000,
                            [](std::int16_t sample) { return sample == 0; }))
        << "a rest is silence";
}

// A steady note is made without a sine per sample: it must still be the sine, decay included, to the
// end of a long note and for a pitch near the top of the range.
TEST(ToneSynthTest, ASteadyNoteIsTheDecayingSineItNames)
{
    const engine::ToneSynth synth(8000);
    // Ten seconds give a running calculation 80000 steps in which to drift, and 3900 Hz lies just
    // under the 4000 Hz limit of this rate.
    constexpr double kSeconds = 10.0;
    for (const double frequency : {440.0, 3900.0})
    {
        const engine::AudioClipPtr tone = synth.Tone("Pure", frequency, kSeconds, 1.0f, {0.0, 0.0, 0.5});
        ASSERT_EQ(tone->FrameCount(), 80000u);
        int worst = 0;
        for (std::size_t i = 0; i < tone->samples.size(); ++i)
        {
            const double time = static_cast<double>(i) / 8000.0;
            const double expected =
                32767.0 * std::sin(2.0 * std::numbers::pi * frequency * time) * std::exp(-0.5 * time);
            worst = std::max(worst, std::abs(tone->samples[i] - static_cast<int>(std::lround(expected))));
        }
        EXPECT_LE(worst, 1) << frequency << " Hz";
    }
}

TEST(ToneSynthTest, TheSameArgumentsGiveTheSameSamplesAndTheSeedChangesNoise)
{
    const engine::ToneSynth synth;
    const engine::Envelope seamless{0.0, 0.0, 0.0};
    const engine::AudioClipPtr noise = synth.Noise("Rumble", 0.2, 1.0f, seamless, 3, 300.0);
    EXPECT_EQ(synth.Noise("Rumble", 0.2, 1.0f, seamless, 3, 300.0)->samples, noise->samples);
    EXPECT_NE(synth.Noise("Rumble", 0.2, 1.0f, seamless, 4, 300.0)->samples, noise->samples);
    EXPECT_EQ(Peak(*noise), 32767) << "a smoothed noise is raised back to the asked level";
    EXPECT_EQ(synth.Sweep("Up", 200.0, 800.0, 0.1, 1.0f)->samples,
              synth.Sweep("Up", 200.0, 800.0, 0.1, 1.0f)->samples);
}

TEST(ToneSynthTest, WildArgumentsGiveShortOrEmptyClipsNotHugeOnes)
{
    const engine::ToneSynth synth(0);
    EXPECT_EQ(synth.SampleRate(), 48000);
    EXPECT_FALSE(synth.Tone("None", 440.0, -1.0, 1.0f)->IsPlayable());
    // Ordering comparisons with NaN are false, so a check for a negative length alone would not
    // catch it.
    EXPECT_FALSE(synth.Tone("NaN", 440.0, std::numeric_limits<double>::quiet_NaN(), 1.0f)->IsPlayable());
    // Unlimited, this would ask for 8e15 samples; the length is capped at 60 s.
    EXPECT_LE(engine::ToneSynth(8000).Tone("Long", 440.0, 1e12, 0.0f)->DurationSeconds(), 60.0);
    // An infinite level gives silence, not full volume.
    EXPECT_EQ(Peak(*synth.Tone("Loud", 440.0, 0.1, std::numeric_limits<float>::infinity())), 0);
}

} // namespace
