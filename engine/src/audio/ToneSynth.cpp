#include "engine/audio/ToneSynth.h"

#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{
// Longest clip the synthesiser makes: a placeholder never needs more, and a wild argument must not
// allocate gigabytes.
constexpr double kMaxSeconds = 60.0;

// The fade in and out, without the decay.
double RampGain(const Envelope& envelope, double time, double length)
{
    double gain = 1.0;
    if (envelope.attackSeconds > 0.0 && time < envelope.attackSeconds)
        gain = std::min(gain, time / envelope.attackSeconds);
    const double untilEnd = length - time;
    if (envelope.releaseSeconds > 0.0 && untilEnd < envelope.releaseSeconds)
        gain = std::min(gain, std::max(0.0, untilEnd / envelope.releaseSeconds));
    return gain;
}

double EnvelopeGain(const Envelope& envelope, double time, double length)
{
    const double gain = RampGain(envelope, time, length);
    return envelope.decayPerSecond > 0.0 ? gain * std::exp(-envelope.decayPerSecond * time) : gain;
}

void ScaleToPeak(std::vector<float>& levels)
{
    float peak = 0.0f;
    for (float level : levels)
        peak = std::max(peak, std::fabs(level));
    if (peak > 0.0f)
        for (float& level : levels)
            level /= peak;
}
} // namespace

ToneSynth::ToneSynth(int sampleRate) : m_SampleRate(sampleRate > 0 ? sampleRate : 48000) {}

std::size_t ToneSynth::FramesFor(double seconds) const
{
    if (!(seconds > 0.0))
        return 0;
    return static_cast<std::size_t>(std::min(seconds, kMaxSeconds) * m_SampleRate);
}

void ToneSynth::AppendSweep(std::vector<float>& out, double startHz, double endHz, double seconds,
                            const Envelope& envelope) const
{
    const std::size_t frames = FramesFor(seconds);
    const double length = static_cast<double>(frames) / m_SampleRate;
    if (startHz == endHz)
        return AppendTone(out, startHz, frames, envelope);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double time = static_cast<double>(i) / m_SampleRate;
        const double frequency = startHz + (endHz - startHz) * (length > 0.0 ? time / length : 0.0);
        out.push_back(static_cast<float>(std::sin(phase) * EnvelopeGain(envelope, time, length)));
        phase = std::fmod(phase + 2.0 * std::numbers::pi * frequency / m_SampleRate, 2.0 * std::numbers::pi);
    }
}

void ToneSynth::AppendTone(std::vector<float>& out, double frequencyHz, std::size_t frames,
                           const Envelope& envelope) const
{
    // A steady pitch needs no sine a sample: sin((n + 1)w) = 2 cos(w) sin(nw) - sin((n - 1)w), and the
    // decay is a constant factor a sample. Computing both directly made the placeholder music the
    // slowest part of the start-up.
    const double length = static_cast<double>(frames) / m_SampleRate;
    const double step = 2.0 * std::numbers::pi * frequencyHz / m_SampleRate;
    const double twiceCosine = 2.0 * std::cos(step);
    const double decayPerFrame =
        envelope.decayPerSecond > 0.0 ? std::exp(-envelope.decayPerSecond / m_SampleRate) : 1.0;
    double previous = -std::sin(step);
    double current = 0.0;
    double decay = 1.0;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double time = static_cast<double>(i) / m_SampleRate;
        out.push_back(static_cast<float>(current * decay * RampGain(envelope, time, length)));
        const double next = twiceCosine * current - previous;
        previous = current;
        current = next;
        decay *= decayPerFrame;
    }
}

AudioClipPtr ToneSynth::MakeClip(std::string name, const std::vector<float>& levels, float amplitude) const
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = m_SampleRate;
    clip->channels = 1;
    const float scale = std::clamp(std::isfinite(amplitude) ? amplitude : 0.0f, 0.0f, 1.0f) * 32767.0f;
    clip->samples.reserve(levels.size());
    for (float level : levels)
        clip->samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(level, -1.0f, 1.0f) * scale)));
    return clip;
}

AudioClipPtr ToneSynth::Tone(std::string name, double frequencyHz, double seconds, float amplitude,
                             Envelope envelope) const
{
    return Sweep(std::move(name), frequencyHz, frequencyHz, seconds, amplitude, envelope);
}

AudioClipPtr ToneSynth::Sweep(std::string name, double startHz, double endHz, double seconds, float amplitude,
                              Envelope envelope) const
{
    std::vector<float> levels;
    levels.reserve(FramesFor(seconds));
    AppendSweep(levels, startHz, endHz, seconds, envelope);
    return MakeClip(std::move(name), levels, amplitude);
}

AudioClipPtr ToneSynth::Noise(std::string name, double seconds, float amplitude, Envelope envelope,
                              std::uint64_t seed, double lowPassHz) const
{
    const std::size_t frames = FramesFor(seconds);
    const double length = static_cast<double>(frames) / m_SampleRate;
    Random random(seed);
    const double smoothing =
        lowPassHz > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * lowPassHz / m_SampleRate) : 1.0;
    std::vector<float> levels;
    levels.reserve(frames);
    double filtered = 0.0;
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double white = random.NextUInt() / 2147483647.5 - 1.0;
        filtered += smoothing * (white - filtered);
        levels.push_back(static_cast<float>(filtered));
    }
    ScaleToPeak(levels);
    for (std::size_t i = 0; i < frames; ++i)
        levels[i] *=
            static_cast<float>(EnvelopeGain(envelope, static_cast<double>(i) / m_SampleRate, length));
    return MakeClip(std::move(name), levels, amplitude);
}

AudioClipPtr ToneSynth::Melody(std::string name, const std::vector<Note>& notes, float amplitude,
                               Envelope envelope) const
{
    std::vector<float> levels;
    for (const Note& note : notes)
    {
        if (note.frequencyHz > 0.0)
            AppendSweep(levels, note.frequencyHz, note.frequencyHz, note.seconds, envelope);
        else
            levels.resize(levels.size() + FramesFor(note.seconds), 0.0f);
    }
    return MakeClip(std::move(name), levels, amplitude);
}

} // namespace engine
