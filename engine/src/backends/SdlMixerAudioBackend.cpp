// SDL_mixer behind the AudioBackend interface. Each source owns one mixer channel; clips become mixer
// chunks, decoded from their file or converted from memory once to the device's format, and kept while
// anything may still play them. A streamed clip plays instead as the mixer's one music stream, read from
// its file as it sounds.
#include "engine/backends/SdlMixerAudioBackend.h"

#include "SdlMixerLibrary.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
namespace
{
constexpr int kFrequency = 48000;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

// Long enough to take the click out of a loop cut in or out mid-wave, short enough to sound immediate.
constexpr double kRampSeconds = 0.025;

// Mixer channels are global to SDL_mixer, so two live backends would play over each other's sources.
bool s_MixerOwned = false;

/// Brings up SDL's audio and the mixer with the current driver choice; false (nothing left open) on failure.
bool OpenMixer(const detail::SdlMixerLibrary& mix, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    if (mix.OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0)
    {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

/// Opens the mixer on SDL's silent dummy driver, whatever the environment asks for.
bool OpenMixerOnDummyDriver(const detail::SdlMixerLibrary& mix, std::string& error)
{
    // Override: a hint of normal priority loses to an SDL_AUDIODRIVER variable naming the failed driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenMixer(mix, error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

/// Fades a channel in when a loop starts and out when the channel is stopped, over a few milliseconds,
/// so that neither cuts the wave mid-swing. Runs on the audio thread as the channel's mixer effect; the
/// main thread changes it only while the channel is halted or the audio device is locked.
struct ClickGuard
{
    int rampFrames = 1;
    int channels = 2;
    bool fadeIn = false;
    // Frames mixed since the start, counted up to rampFrames.
    int framesIn = 0;
    // Frames of fade out left once stopping; -1 while not stopping.
    int framesOut = -1;
};

void GuardChannel(int /*channel*/, void* stream, int length, void* data)
{
    ClickGuard& guard = *static_cast<ClickGuard*>(data);
    if (!(guard.fadeIn && guard.framesIn < guard.rampFrames) && guard.framesOut < 0)
        return;
    auto* samples = static_cast<Sint16*>(stream);
    const int frames = length / (static_cast<int>(sizeof(Sint16)) * guard.channels);
    for (int frame = 0; frame < frames; ++frame)
    {
        float gain = 1.0f;
        if (guard.fadeIn && guard.framesIn < guard.rampFrames)
            gain = static_cast<float>(guard.framesIn) / static_cast<float>(guard.rampFrames);
        guard.framesIn = std::min(guard.framesIn + 1, guard.rampFrames);
        if (guard.framesOut >= 0)
        {
            gain *= static_cast<float>(guard.framesOut) / static_cast<float>(guard.rampFrames);
            guard.framesOut = std::max(guard.framesOut - 1, 0);
        }
        for (int channel = 0; channel < guard.channels; ++channel, ++samples)
            *samples = static_cast<Sint16>(static_cast<float>(*samples) * gain);
    }
}

class SdlMixerAudioBackend final : public AudioBackend
{
public:
    explicit SdlMixerAudioBackend(const detail::SdlMixerLibrary& mix);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, AudioClipPtr clip, bool loop) override;
    void Stop(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetMuted(AudioSourceId source, bool muted) override;
    bool IsPlaying(AudioSourceId source) const override;

private:
    struct Source
    {
        int channel = 0;
        float volume = 1.0f;
        bool muted = false;
        // Heap-held: the mixer keeps its address while the effect is registered.
        std::unique_ptr<ClickGuard> guard = std::make_unique<ClickGuard>();
        bool guarded = false;
        // Fading out after Stop: no longer playing as far as callers can tell.
        bool stopping = false;
        // Playing the music stream rather than its channel.
        bool streaming = false;
    };
    struct Stream
    {
        // Held so the clip's address is not reused by another clip while the stream is open.
        AudioClipPtr clip;
        Mix_Music* music = nullptr; // nullptr: the clip's file could not be opened
    };
    struct Chunk
    {
        // Held so the clip's address is not reused by another clip while the chunk is cached.
        AudioClipPtr clip;
        // The converted samples of a clip held in memory; a decoded file's chunk owns its own.
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr; // nullptr: the clip could not be decoded or converted
    };

    const Source* Find(AudioSourceId source) const;
    Source* Find(AudioSourceId source);
    void ApplyVolume(const Source& source) const;
    void Halt(Source& source) const;
    void Guard(Source& source, bool loop) const;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    Mix_Chunk* DecodeFile(const AudioClip& clip) const;
    bool ConvertToDevice(const AudioClip& clip, std::vector<Uint8>& pcm) const;
    bool IsChunkPlaying(const Mix_Chunk* chunk) const;
    void ReleaseUnusedChunks();
    bool CanStream(const AudioClip& clip) const;
    void PlayStream(Source& source, const AudioClipPtr& clip, bool loop);
    Mix_Music* MusicFor(const AudioClipPtr& clip);
    void StopStream(Source& source) const;
    int RampMilliseconds() const;

    const detail::SdlMixerLibrary& m_Mix;
    int m_Frequency = kFrequency;
    Uint16 m_Format = AUDIO_S16SYS;
    int m_Channels = kOutputChannels;
    std::map<AudioSourceId, Source> m_Sources;
    std::vector<int> m_FreeChannels;
    int m_ChannelsInUse = 0;
    std::map<const AudioClip*, Chunk> m_Chunks;
    Stream m_Stream;
};

SdlMixerAudioBackend::SdlMixerAudioBackend(const detail::SdlMixerLibrary& mix) : m_Mix(mix)
{
    s_MixerOwned = true;
    m_Mix.QuerySpec(&m_Frequency, &m_Format, &m_Channels);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend()
{
    m_Mix.HaltChannel(-1);
    m_Mix.HaltMusic();
    if (m_Stream.music)
        m_Mix.FreeMusic(m_Stream.music);
    for (auto& [clip, entry] : m_Chunks)
        if (entry.chunk)
            m_Mix.FreeChunk(entry.chunk);
    m_Mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_MixerOwned = false;
}

const SdlMixerAudioBackend::Source* SdlMixerAudioBackend::Find(AudioSourceId source) const
{
    const auto found = m_Sources.find(source);
    return found != m_Sources.end() ? &found->second : nullptr;
}

SdlMixerAudioBackend::Source* SdlMixerAudioBackend::Find(AudioSourceId source)
{
    const auto found = m_Sources.find(source);
    return found != m_Sources.end() ? &found->second : nullptr;
}

AudioSourceId SdlMixerAudioBackend::CreateSource()
{
    int channel = 0;
    if (!m_FreeChannels.empty())
    {
        channel = m_FreeChannels.back();
        m_FreeChannels.pop_back();
    }
    else
    {
        channel = m_ChannelsInUse;
        if (m_Mix.AllocateChannels(-1) <= channel && m_Mix.AllocateChannels(channel + 1) <= channel)
        {
            Log::Error("Audio: no mixer channel could be allocated for a new source");
            return NoAudioSource;
        }
        ++m_ChannelsInUse;
    }
    const AudioSourceId id = NextSourceId();
    Source created;
    created.channel = channel;
    m_Sources.emplace(id, std::move(created));
    ApplyVolume(m_Sources.at(id));
    return id;
}

void SdlMixerAudioBackend::DestroySource(AudioSourceId source)
{
    Source* found = Find(source);
    if (!found)
        return;
    Halt(*found);
    m_FreeChannels.push_back(found->channel);
    m_Sources.erase(source);
}

void SdlMixerAudioBackend::Play(AudioSourceId source, AudioClipPtr clip, bool loop)
{
    Source* found = Find(source);
    if (!found)
        return;
    Halt(*found);
    if (!clip || !clip->IsPlayable())
        return;
    if (CanStream(*clip))
    {
        PlayStream(*found, clip, loop);
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return;
    Guard(*found, loop);
    if (m_Mix.PlayChannelTimed(found->channel, chunk, loop ? -1 : 0, -1) < 0)
        Log::Warning("Audio: could not play " + clip->name + ": " + SDL_GetError());
}

void SdlMixerAudioBackend::Stop(AudioSourceId source)
{
    Source* found = Find(source);
    if (!found || found->stopping)
        return;
    if (found->streaming)
    {
        StopStream(*found);
        return;
    }
    if (!found->guarded || m_Mix.Playing(found->channel) == 0)
    {
        Halt(*found);
        return;
    }
    // The channel plays on silently once faded out, until the source's next start or its removal.
    SDL_LockAudio();
    found->guard->framesOut = found->guard->rampFrames;
    SDL_UnlockAudio();
    found->stopping = true;
}

void SdlMixerAudioBackend::Halt(Source& source) const
{
    // Halting also unregisters the channel's effects, so the guard is the main thread's again.
    m_Mix.HaltChannel(source.channel);
    if (source.streaming)
        m_Mix.HaltMusic();
    source.guarded = false;
    source.stopping = false;
    source.streaming = false;
}

void SdlMixerAudioBackend::Guard(Source& source, bool loop) const
{
    // The ramps work on the mixer's 16-bit samples; another device format plays unguarded.
    if (m_Format != AUDIO_S16SYS)
        return;
    *source.guard = ClickGuard{};
    source.guard->rampFrames = std::max(1, static_cast<int>(m_Frequency * kRampSeconds));
    source.guard->channels = m_Channels;
    // One-shot clips start on their own attack; only a loop may start mid-wave.
    source.guard->fadeIn = loop;
    source.guarded = m_Mix.RegisterEffect(source.channel, GuardChannel, nullptr, source.guard.get()) != 0;
}

void SdlMixerAudioBackend::SetVolume(AudioSourceId source, float volume)
{
    if (Source* found = Find(source))
    {
        found->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
        ApplyVolume(*found);
    }
}

void SdlMixerAudioBackend::SetMuted(AudioSourceId source, bool muted)
{
    if (Source* found = Find(source))
    {
        found->muted = muted;
        ApplyVolume(*found);
    }
}

bool SdlMixerAudioBackend::IsPlaying(AudioSourceId source) const
{
    const Source* found = Find(source);
    if (!found || found->stopping)
        return false;
    return found->streaming ? m_Mix.PlayingMusic() != 0 : m_Mix.Playing(found->channel) != 0;
}

void SdlMixerAudioBackend::ApplyVolume(const Source& source) const
{
    // Volume 0 keeps the channel mixing, so a muted source goes on advancing.
    const int level = source.muted ? 0 : static_cast<int>(std::lround(source.volume * MIX_MAX_VOLUME));
    m_Mix.Volume(source.channel, level);
    if (source.streaming)
        m_Mix.VolumeMusic(level);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClipPtr& clip)
{
    if (const auto found = m_Chunks.find(clip.get()); found != m_Chunks.end())
        return found->second.chunk;
    ReleaseUnusedChunks();
    Chunk& entry = m_Chunks[clip.get()];
    entry.clip = clip;
    // A clip that failed keeps its empty entry, so it warns once and not at every play.
    if (!clip->file.empty())
        return entry.chunk = DecodeFile(*clip);
    if (!ConvertToDevice(*clip, entry.pcm))
        return nullptr;
    entry.chunk = m_Mix.QuickLoadRaw(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
    if (!entry.chunk)
        Log::Warning("Audio: could not load " + clip->name + ": " + SDL_GetError());
    return entry.chunk;
}

Mix_Chunk* SdlMixerAudioBackend::DecodeFile(const AudioClip& clip) const
{
    // The file is closed here, not by the mixer: SDL_mixer 2.6 leaks it when it does not know the format.
    SDL_RWops* file = SDL_RWFromFile(clip.file.string().c_str(), "rb");
    Mix_Chunk* chunk = file ? m_Mix.LoadWavRw(file, 0) : nullptr;
    if (file)
        SDL_RWclose(file);
    if (!chunk)
        Log::Warning("Audio: could not decode " + clip.name + " from " + clip.file.string() + ": " +
                     SDL_GetError() + "; it plays as silence");
    return chunk;
}

bool SdlMixerAudioBackend::ConvertToDevice(const AudioClip& clip, std::vector<Uint8>& pcm) const
{
    const std::size_t bytes =
        clip.FrameCount() * static_cast<std::size_t>(clip.channels) * sizeof(std::int16_t);
    if (bytes > static_cast<std::size_t>(INT_MAX) / 8)
    {
        Log::Warning("Audio: " + clip.name + " is too long to play");
        return false;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, m_Format,
                           static_cast<Uint8>(m_Channels), m_Frequency);
    bool converted = stream &&
                     SDL_AudioStreamPut(stream, clip.samples.data(), static_cast<int>(bytes)) == 0 &&
                     SDL_AudioStreamFlush(stream) == 0;
    if (converted)
    {
        pcm.resize(static_cast<std::size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
        converted = SDL_AudioStreamGet(stream, pcm.data(), static_cast<int>(pcm.size())) ==
                        static_cast<int>(pcm.size()) &&
                    !pcm.empty();
    }
    if (!converted)
        Log::Warning("Audio: could not convert " + clip.name + " to the device format: " + SDL_GetError());
    if (stream)
        SDL_FreeAudioStream(stream);
    return converted;
}

bool SdlMixerAudioBackend::IsChunkPlaying(const Mix_Chunk* chunk) const
{
    for (const auto& [id, source] : m_Sources)
        if (m_Mix.Playing(source.channel) != 0 && m_Mix.GetChunk(source.channel) == chunk)
            return true;
    return false;
}

void SdlMixerAudioBackend::ReleaseUnusedChunks()
{
    // A clip that only this cache still holds can never be asked for again.
    std::erase_if(m_Chunks,
                  [this](auto& item)
                  {
                      const Chunk& entry = item.second;
                      if (entry.clip.use_count() > 1 || (entry.chunk && IsChunkPlaying(entry.chunk)))
                          return false;
                      if (entry.chunk)
                          m_Mix.FreeChunk(entry.chunk);
                      return true;
                  });
}
bool SdlMixerAudioBackend::CanStream(const AudioClip& clip) const
{
    if (clip.file.empty() || clip.delivery != AudioFileDelivery::Streamed)
        return false;
    // A stream that ended or faded out is free again; one still sounding keeps its source.
    return std::none_of(m_Sources.begin(), m_Sources.end(),
                        [this](const auto& item)
                        { return item.second.streaming && m_Mix.PlayingMusic() != 0; });
}

void SdlMixerAudioBackend::PlayStream(Source& source, const AudioClipPtr& clip, bool loop)
{
    for (auto& [id, other] : m_Sources)
        other.streaming = false;
    Mix_Music* music = MusicFor(clip);
    if (!music)
        return;
    source.streaming = true;
    ApplyVolume(source);
    // The mixer fades music in steps of one device buffer, so the ramp spans at least two of them.
    const int started = loop ? m_Mix.FadeInMusic(music, -1, RampMilliseconds()) : m_Mix.PlayMusic(music, 1);
    if (started != 0)
    {
        Log::Warning("Audio: could not play " + clip->name + ": " + SDL_GetError());
        source.streaming = false;
    }
}

Mix_Music* SdlMixerAudioBackend::MusicFor(const AudioClipPtr& clip)
{
    if (m_Stream.clip == clip)
        return m_Stream.music;
    m_Mix.HaltMusic();
    if (m_Stream.music)
        m_Mix.FreeMusic(m_Stream.music);
    m_Stream.clip = clip;
    // A clip that failed keeps its empty stream, so it warns once and not at every play.
    m_Stream.music = m_Mix.LoadMusic(clip->file.string().c_str());
    if (!m_Stream.music)
        Log::Warning("Audio: could not open " + clip->name + " from " + clip->file.string() + ": " +
                     SDL_GetError() + "; it plays as silence");
    return m_Stream.music;
}

void SdlMixerAudioBackend::StopStream(Source& source) const
{
    // The stream halts by itself once faded out; until then the source counts as stopped.
    if (m_Mix.PlayingMusic() != 0 && m_Mix.FadeOutMusic(RampMilliseconds()) != 0)
    {
        source.stopping = true;
        return;
    }
    m_Mix.HaltMusic();
    source.streaming = false;
}

int SdlMixerAudioBackend::RampMilliseconds() const
{
    const int bufferMilliseconds = kBufferFrames * 1000 / std::max(1, m_Frequency);
    return std::max(static_cast<int>(kRampSeconds * 1000.0), 2 * bufferMilliseconds);
}
} // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerAudioBackend()
{
    if (s_MixerOwned)
    {
        Log::Error("Audio: the mixer is already open for another backend");
        return nullptr;
    }
    std::string libraryError;
    const detail::SdlMixerLibrary* mix = detail::LoadSdlMixer(libraryError);
    if (!mix)
    {
        Log::Error("Audio: " + libraryError + "; the game runs without sound");
        return nullptr;
    }
    std::string deviceError;
    if (!OpenMixer(*mix, deviceError))
    {
        std::string dummyError;
        if (!OpenMixerOnDummyDriver(*mix, dummyError))
        {
            Log::Error("Audio could not be opened (" + deviceError + "; dummy driver: " + dummyError +
                       "); the game runs without sound");
            return nullptr;
        }
        Log::Warning("Audio: no sound device could be opened (" + deviceError +
                     "); playing silently through the dummy driver");
    }
    return std::make_unique<SdlMixerAudioBackend>(*mix);
}

} // namespace engine
