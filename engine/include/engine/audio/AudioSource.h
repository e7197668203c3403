#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine
{

/// A component that plays clips through the engine's audio backend, one at a time. Its backend source
/// exists from its creation until its removal; what is asked of it before its creation (volume, mute,
/// a start) takes effect then.
class AudioSource : public ComponentOf<AudioSource>
{
public:
    /// The clip that Play starts.
    AudioClipPtr Clip;
    /// Whether Play repeats the clip until stopped.
    bool Loop = false;

    AudioSource() = default;
    /// Copies the settings, not the playing sound: a copy is silent until told to play.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    /// Starts Clip from its beginning, cutting off what played; without a clip it only stops.
    void Play();
    /// Stops the sound.
    void Stop();
    /// Whether a clip is sounding (or would be, muted).
    bool IsPlaying() const;

    /// Loudness from 0 to 1, kept while muted.
    void SetVolume(float volume);
    float Volume() const { return m_Volume; }
    /// A muted source keeps playing silently; unmuted, it is heard again from where it got to.
    void SetMute(bool mute);
    bool Mute() const { return m_Mute; }

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    AudioSourceId m_Source = NoAudioSource;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_PlayOnCreate = false;
};

} // namespace engine
