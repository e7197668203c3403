#pragma once

#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstdint>

namespace engine
{

/// Identifies one source of an audio backend. Ids are unique in the process, so an id kept from a
/// backend that was replaced is simply unknown to the new one.
using AudioSourceId = std::uint64_t;

/// The id of no source; every operation ignores it.
inline constexpr AudioSourceId NoAudioSource = 0;

/// The audio server behind the engine's audio sources. A source plays one clip at a time; playing
/// another cuts the first off. Operations on unknown ids do nothing. Main thread only.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    /// A new, silent source at full volume and not muted.
    virtual AudioSourceId CreateSource() = 0;
    /// Stops the source and forgets it.
    virtual void DestroySource(AudioSourceId source) = 0;
    /// Starts the clip from its beginning, replacing whatever the source played; with loop it repeats
    /// until stopped. A missing or unplayable clip leaves the source stopped.
    virtual void Play(AudioSourceId source, AudioClipPtr clip, bool loop) = 0;
    /// Stops the source.
    virtual void Stop(AudioSourceId source) = 0;
    /// Loudness from 0 to 1 (values outside are clamped), kept while muted.
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    /// A muted source keeps playing and advancing, silently.
    virtual void SetMuted(AudioSourceId source, bool muted) = 0;
    /// Whether the source is playing a clip (muted or not).
    virtual bool IsPlaying(AudioSourceId source) const = 0;

protected:
    /// A fresh process-wide source id for a backend to hand out.
    static AudioSourceId NextSourceId() { return s_NextSourceId.fetch_add(1) + 1; }

private:
    static inline std::atomic<AudioSourceId> s_NextSourceId{0};
};

} // namespace engine
