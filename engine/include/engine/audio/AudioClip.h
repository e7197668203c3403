#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// How a backend reads a sound file's samples.
enum class AudioFileDelivery
{
    /// Decoded whole when first played and kept: starts at once and may sound on several sources.
    Decoded,
    /// Decoded bit by bit as it plays, for long clips such as music, which decoded whole would hold
    /// megabytes of samples. A backend streams one clip at a time; another source that plays a streamed
    /// clip meanwhile gets it decoded whole.
    Streamed,
};

/// A named sound: either an encoded sound file that the backend decodes when the clip is first played,
/// or signed 16-bit PCM held in memory, channels interleaved. Shared read-only between the sources that
/// play it, so a clip stays alive for as long as anything may still play it.
struct AudioClip
{
    /// What the clip is called in logs and in headless runs.
    std::string name;
    /// The sound file (OGG Vorbis, WAV...) the clip plays; empty for a clip held in memory. Only the
    /// backend reads it, so a headless run never spends time decoding.
    std::filesystem::path file;
    /// How the backend reads the file.
    AudioFileDelivery delivery = AudioFileDelivery::Decoded;
    /// Frames per second.
    int sampleRate = 48000;
    /// Samples per frame (1 mono, 2 stereo).
    int channels = 2;
    /// Interleaved samples: frame 0 of every channel, then frame 1, ...
    std::vector<std::int16_t> samples;

    /// Number of whole frames held in memory (a trailing partial frame is ignored); 0 for a file clip.
    std::size_t FrameCount() const
    {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    /// Length in seconds; 0 for a clip with no valid format.
    double DurationSeconds() const
    {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
    /// Whether a backend can try to play it: a file, or in memory a positive rate, one or two channels and
    /// at least one frame. A file that turns out not to decode plays as silence.
    bool IsPlayable() const
    {
        return !file.empty() || (sampleRate > 0 && (channels == 1 || channels == 2) && FrameCount() > 0);
    }
};

/// How clips are passed around.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
