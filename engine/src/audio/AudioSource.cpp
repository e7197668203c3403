#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineServices.h"

#include <algorithm>
#include <cmath>

namespace engine
{

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), Clip(other.Clip), Loop(other.Loop), m_Volume(other.m_Volume),
      m_Mute(other.m_Mute)
{
}

void AudioSource::OnCreate()
{
    AudioBackend& audio = *Services().audio;
    m_Source = audio.CreateSource();
    audio.SetVolume(m_Source, m_Volume);
    audio.SetMuted(m_Source, m_Mute);
    if (m_PlayOnCreate)
        Play();
}

void AudioSource::OnRemove()
{
    Services().audio->DestroySource(m_Source);
    m_Source = NoAudioSource;
    m_PlayOnCreate = false;
}

void AudioSource::Play()
{
    if (m_Source == NoAudioSource)
    {
        m_PlayOnCreate = static_cast<bool>(Clip);
        return;
    }
    Services().audio->Play(m_Source, Clip, Loop);
}

void AudioSource::Stop()
{
    m_PlayOnCreate = false;
    if (m_Source != NoAudioSource)
        Services().audio->Stop(m_Source);
}

bool AudioSource::IsPlaying() const
{
    return m_Source != NoAudioSource && Services().audio->IsPlaying(m_Source);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (m_Source != NoAudioSource)
        Services().audio->SetVolume(m_Source, m_Volume);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    if (m_Source != NoAudioSource)
        Services().audio->SetMuted(m_Source, mute);
}

} // namespace engine
