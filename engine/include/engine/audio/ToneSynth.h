#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

/// Shapes a synthesised sound over its length: a linear fade in, a linear fade out and an optional
/// exponential decay over the whole clip. Zero fades make a clip that loops without a gap.
struct Envelope
{
    /// Seconds of fade in from silence.
    double attackSeconds = 0.005;
    /// Seconds of fade out to silence at the end.
    double releaseSeconds = 0.05;
    /// Exponential fall of the level per second (0: none), for plucked or struck sounds.
    double decayPerSecond = 0.0;
};

/// One note of a melody: a frequency (0 for a rest) held for a time.
struct Note
{
    double frequencyHz = 0.0;
    double seconds = 0.0;
};

/// Makes simple mono placeholder sounds in code. The same arguments always give the same samples.
class ToneSynth
{
public:
    /// A synthesiser whose clips have this many frames per second.
    explicit ToneSynth(int sampleRate = 48000);

    /// A sine tone; amplitude 1 is full scale.
    AudioClipPtr Tone(std::string name, double frequencyHz, double seconds, float amplitude,
                      Envelope envelope = {}) const;
    /// A sine whose frequency glides linearly from the start to the end frequency.
    AudioClipPtr Sweep(std::string name, double startHz, double endHz, double seconds, float amplitude,
                       Envelope envelope = {}) const;
    /// Seeded white noise; with a low-pass frequency above 0 it is smoothed into a rumble. Peaks at
    /// amplitude.
    AudioClipPtr Noise(std::string name, double seconds, float amplitude, Envelope envelope = {},
                       std::uint64_t seed = 1, double lowPassHz = 0.0) const;
    /// Notes one after another, each shaped by the envelope.
    AudioClipPtr Melody(std::string name, const std::vector<Note>& notes, float amplitude,
                        Envelope envelope = {}) const;

    int SampleRate() const { return m_SampleRate; }

private:
    std::size_t FramesFor(double seconds) const;
    void AppendSweep(std::vector<float>& out, double startHz, double endHz, double seconds,
                     const Envelope& envelope) const;
    void AppendTone(std::vector<float>& out, double frequencyHz, std::size_t frames,
                    const Envelope& envelope) const;
    AudioClipPtr MakeClip(std::string name, const std::vector<float>& levels, float amplitude) const;

    int m_SampleRate;
};

} // namespace engine
