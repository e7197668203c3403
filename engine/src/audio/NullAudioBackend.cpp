#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine
{

AudioSourceId NullAudioBackend::CreateSource()
{
    const AudioSourceId id = NextSourceId();
    m_Sources.emplace(id, SourceState{});
    return id;
}

void NullAudioBackend::DestroySource(AudioSourceId source)
{
    m_Sources.erase(source);
}

NullAudioBackend::SourceState* NullAudioBackend::Find(AudioSourceId source)
{
    const auto found = m_Sources.find(source);
    return found != m_Sources.end() ? &found->second : nullptr;
}

const NullAudioBackend::SourceState* NullAudioBackend::Source(AudioSourceId source) const
{
    const auto found = m_Sources.find(source);
    return found != m_Sources.end() ? &found->second : nullptr;
}

void NullAudioBackend::Play(AudioSourceId source, AudioClipPtr clip, bool loop)
{
    SourceState* state = Find(source);
    if (!state)
        return;
    state->loop = loop;
    state->playing = clip && clip->IsPlayable();
    state->clip = std::move(clip);
    if (!state->playing)
        return;
    state->playCount += 1;
    m_TotalPlays += 1;
    if (m_Plays.size() == RecordedPlays)
        m_Plays.pop_front();
    m_Plays.push_back({source, state->clip->name, loop});
    // Copies: a listener may replace itself or destroy the source.
    if (PlayListener listener = m_PlayListener)
        listener(std::string(m_Plays.back().clipName), loop);
}

void NullAudioBackend::Stop(AudioSourceId source)
{
    if (SourceState* state = Find(source))
        state->playing = false;
}

void NullAudioBackend::SetVolume(AudioSourceId source, float volume)
{
    if (SourceState* state = Find(source))
        state->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void NullAudioBackend::SetMuted(AudioSourceId source, bool muted)
{
    if (SourceState* state = Find(source))
        state->muted = muted;
}

bool NullAudioBackend::IsPlaying(AudioSourceId source) const
{
    const SourceState* state = Source(source);
    return state && state->playing;
}

} // namespace engine
