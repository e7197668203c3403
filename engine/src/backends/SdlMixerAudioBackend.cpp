// SDL_mixer behind the AudioBackend interface. Each source owns one mixer channel; clips become mixer
// chunks, decoded from their file or converted from memory once to the device's format, and kept while
// anything may still play them.
#include "engine/backends/SdlMixerAudioBackend.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace engine
{
namespace
{
constexpr int kFrequency = 48000;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

// Mixer channels are global to SDL_mixer, so two live backends would play over each other's sources.
bool s_MixerOwned = false;

/// Brings up SDL's audio and the mixer with the current driver choice; false (nothing left open) on failure.
bool OpenMixer(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0)
    {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

/// Opens the mixer on SDL's silent dummy driver, whatever the environment asks for.
bool OpenMixerOnDummyDriver(std::string& error)
{
    // Override: a hint of normal priority loses to an SDL_AUDIODRIVER variable naming the failed driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = OpenMixer(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

class SdlMixerAudioBackend final : public AudioBackend
{
public:
    SdlMixerAudioBackend();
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
    static void ApplyVolume(const Source& source);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    static Mix_Chunk* DecodeFile(const AudioClip& clip);
    bool ConvertToDevice(const AudioClip& clip, std::vector<Uint8>& pcm) const;
    bool IsChunkPlaying(const Mix_Chunk* chunk) const;
    void ReleaseUnusedChunks();

    int m_Frequency = kFrequency;
    Uint16 m_Format = AUDIO_S16SYS;
    int m_Channels = kOutputChannels;
    std::map<AudioSourceId, Source> m_Sources;
    std::vector<int> m_FreeChannels;
    int m_ChannelsInUse = 0;
    std::map<const AudioClip*, Chunk> m_Chunks;
};

SdlMixerAudioBackend::SdlMixerAudioBackend()
{
    s_MixerOwned = true;
    Mix_QuerySpec(&m_Frequency, &m_Format, &m_Channels);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend()
{
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : m_Chunks)
        if (entry.chunk)
            Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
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
        if (Mix_AllocateChannels(-1) <= channel && Mix_AllocateChannels(channel + 1) <= channel)
        {
            Log::Error("Audio: no mixer channel could be allocated for a new source");
            return NoAudioSource;
        }
        ++m_ChannelsInUse;
    }
    const AudioSourceId id = NextSourceId();
    m_Sources.emplace(id, Source{channel});
    ApplyVolume(m_Sources.at(id));
    return id;
}

void SdlMixerAudioBackend::DestroySource(AudioSourceId source)
{
    const Source* found = Find(source);
    if (!found)
        return;
    Mix_HaltChannel(found->channel);
    m_FreeChannels.push_back(found->channel);
    m_Sources.erase(source);
}

void SdlMixerAudioBackend::Play(AudioSourceId source, AudioClipPtr clip, bool loop)
{
    const Source* found = Find(source);
    if (!found)
        return;
    Mix_HaltChannel(found->channel);
    if (!clip || !clip->IsPlayable())
        return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk && Mix_PlayChannel(found->channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning("Audio: could not play " + clip->name + ": " + Mix_GetError());
}

void SdlMixerAudioBackend::Stop(AudioSourceId source)
{
    if (const Source* found = Find(source))
        Mix_HaltChannel(found->channel);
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
    return found && Mix_Playing(found->channel) != 0;
}

void SdlMixerAudioBackend::ApplyVolume(const Source& source)
{
    // Volume 0 keeps the channel mixing, so a muted source goes on advancing.
    const int level = source.muted ? 0 : static_cast<int>(std::lround(source.volume * MIX_MAX_VOLUME));
    Mix_Volume(source.channel, level);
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
    entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
    if (!entry.chunk)
        Log::Warning("Audio: could not load " + clip->name + ": " + Mix_GetError());
    return entry.chunk;
}

Mix_Chunk* SdlMixerAudioBackend::DecodeFile(const AudioClip& clip)
{
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!chunk)
        Log::Warning("Audio: could not decode " + clip.name + " from " + clip.file.string() + ": " +
                     Mix_GetError() + "; it plays as silence");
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
        if (Mix_Playing(source.channel) != 0 && Mix_GetChunk(source.channel) == chunk)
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
                          Mix_FreeChunk(entry.chunk);
                      return true;
                  });
}
} // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerAudioBackend()
{
    if (s_MixerOwned)
    {
        Log::Error("Audio: the mixer is already open for another backend");
        return nullptr;
    }
    std::string deviceError;
    if (!OpenMixer(deviceError))
    {
        std::string dummyError;
        if (!OpenMixerOnDummyDriver(dummyError))
        {
            Log::Error("Audio could not be opened (" + deviceError + "; dummy driver: " + dummyError +
                       "); the game runs without sound");
            return nullptr;
        }
        Log::Warning("Audio: no sound device could be opened (" + deviceError +
                     "); playing silently through the dummy driver");
    }
    return std::make_unique<SdlMixerAudioBackend>();
}

} // namespace engine
