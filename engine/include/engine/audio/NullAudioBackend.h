#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine
{

/// An audio backend that makes no sound and records what it was asked to do: for tests and headless
/// runs. No time passes here, so a clip that does not loop counts as playing until it is stopped or
/// replaced. Only the latest starts are kept, so a run of any length holds the same memory.
class NullAudioBackend final : public AudioBackend
{
public:
    /// What one source was last asked to do.
    struct SourceState
    {
        AudioClipPtr clip;
        bool loop = false;
        bool playing = false;
        float volume = 1.0f;
        bool muted = false;
        /// How many times a clip was started on this source.
        int playCount = 0;
    };
    /// One start of a clip.
    struct PlayRecord
    {
        AudioSourceId source = NoAudioSource;
        std::string clipName;
        bool loop = false;
    };
    /// How many of the latest starts Plays() keeps; far more than any test looks back.
    static constexpr std::size_t RecordedPlays = 1024;
    /// Told of every clip started, with its name and whether it loops.
    using PlayListener = std::function<void(std::string_view clipName, bool loop)>;

    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, AudioClipPtr clip, bool loop) override;
    void Stop(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetMuted(AudioSourceId source, bool muted) override;
    bool IsPlaying(AudioSourceId source) const override;

    /// Sets the one listener told of each later start (an empty one removes it).
    void OnPlay(PlayListener listener) { m_PlayListener = std::move(listener); }

    /// The latest starts (at most RecordedPlays), oldest first.
    const std::deque<PlayRecord>& Plays() const { return m_Plays; }
    /// How many clips were started since the backend was made, including those Plays() no longer holds.
    std::uint64_t TotalPlays() const { return m_TotalPlays; }
    /// The state of a live source, or nullptr.
    const SourceState* Source(AudioSourceId source) const;
    /// How many sources are live.
    std::size_t SourceCount() const { return m_Sources.size(); }

private:
    SourceState* Find(AudioSourceId source);

    std::map<AudioSourceId, SourceState> m_Sources;
    std::deque<PlayRecord> m_Plays;
    std::uint64_t m_TotalPlays = 0;
    PlayListener m_PlayListener;
};

} // namespace engine
