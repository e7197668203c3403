#include "game/services/AudioSettings.h"

#include "engine/platform/LogCapture.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using engine::LogLevel;
using game::AudioSettings;

const engine::Assets kShipped(SOFTLAND_SOURCE_ASSETS);

// A shipped clip decoded to 16-bit samples with libvorbisfile, apart from the game's own playing path.
struct DecodedClip
{
    bool opened = false;
    int channels = 0;
    long sampleRate = 0;
    // Frames as the stream's header and last page say, before decoding anything.
    std::int64_t framesInHeader = 0;
    std::vector<std::int16_t> samples;

    double HeaderSeconds() const
    {
        return sampleRate > 0 ? static_cast<double>(framesInHeader) / sampleRate : 0.0;
    }
    std::int16_t Sample(std::size_t frame, int channel) const
    {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
    std::size_t Frames() const
    {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

DecodedClip Decode(const std::filesystem::path& file)
{
    DecodedClip clip;
    OggVorbis_File stream;
    if (ov_fopen(file.string().c_str(), &stream) != 0)
        return clip;
    clip.opened = true;
    const vorbis_info* info = ov_info(&stream, -1);
    clip.channels = info->channels;
    clip.sampleRate = info->rate;
    clip.framesInHeader = ov_pcm_total(&stream, -1);
    char buffer[8192];
    int section = 0;
    long read = 0;
    while ((read = ov_read(&stream, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
    {
        const auto* begin = reinterpret_cast<const std::int16_t*>(buffer);
        clip.samples.insert(clip.samples.end(), begin, begin + read / 2);
    }
    ov_clear(&stream);
    return clip;
}

// The largest jump between neighbouring samples of a channel inside the clip.
int LargestStep(const DecodedClip& clip, int channel)
{
    int largest = 0;
    for (std::size_t frame = 1; frame < clip.Frames(); ++frame)
        largest = std::max(largest, std::abs(clip.Sample(frame, channel) - clip.Sample(frame - 1, channel)));
    return largest;
}

TEST(AudioSettingsTest, EveryClipLoadsFromTheShippedAssetsUnderItsFieldsName)
{
    engine::LogCapture log;
    const AudioSettings settings = AudioSettings::Load(kShipped);
    for (const AudioSettings::Slot& slot : AudioSettings::Slots)
    {
        const engine::AudioClipPtr& clip = settings.*slot.clip;
        ASSERT_NE(clip, nullptr) << slot.name;
        EXPECT_EQ(clip->name, slot.name) << "the name the runner prints in its sound events";
        EXPECT_TRUE(clip->IsPlayable()) << slot.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(clip->file)) << clip->file;
    }
    EXPECT_EQ(settings.MenuClick->name, "MenuClick") << "the menu buttons play it by this name";
    EXPECT_EQ(settings.BackgroundMusic->delivery, engine::AudioFileDelivery::Streamed)
        << "the music loop decoded whole would hold megabytes of samples";
    EXPECT_EQ(settings.Thrust->delivery, engine::AudioFileDelivery::Decoded)
        << "sound effects start at once from memory";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(AudioSettingsTest, AMissingClipIsSilenceWithOneWarningAndTheOthersStillLoad)
{
    support::TempDirectory assets;
    std::filesystem::create_directories(assets.Path() / "audio");
    std::filesystem::copy_file(kShipped.Root() / "audio" / "Crash.ogg",
                               assets.Path() / "audio" / "Crash.ogg");
    engine::LogCapture log;
    const AudioSettings settings = AudioSettings::Load(engine::Assets(assets.Path()));

    ASSERT_NE(settings.Crash, nullptr);
    EXPECT_EQ(settings.Thrust, nullptr);
    EXPECT_EQ(settings.BackgroundMusic, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), AudioSettings::Slots.size() - 1)
        << "one warning per missing clip";
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Audio: no clip BackgroundMusic at " +
                                            (assets.Path() / "audio" / "BackgroundMusic.ogg").string() +
                                            "; it plays as silence"));
}

class ShippedClipTest : public testing::TestWithParam<AudioSettings::Slot>
{
};

TEST_P(ShippedClipTest, DecodesAsStereoAt48kHzAndNeverReachesFullScale)
{
    const DecodedClip clip = Decode((AudioSettings::Load(kShipped).*GetParam().clip)->file);
    ASSERT_TRUE(clip.opened);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 48000) << "the mixer's rate: no resampling when the game starts";
    ASSERT_GT(clip.Frames(), 0u);
    EXPECT_EQ(static_cast<std::int64_t>(clip.Frames()), clip.framesInHeader);
    const auto [low, high] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    EXPECT_GT(*low, -32768) << "clipped";
    EXPECT_LT(*high, 32767) << "clipped";
}

INSTANTIATE_TEST_SUITE_P(EveryClip, ShippedClipTest, testing::ValuesIn(AudioSettings::Slots),
                         [](const testing::TestParamInfo<AudioSettings::Slot>& slot)
                         { return std::string(slot.param.name); });

TEST(ShippedLoopTest, TheMusicLastsAMinuteAndTheLoopsJoinWithoutAClick)
{
    const AudioSettings settings = AudioSettings::Load(kShipped);
    EXPECT_GE(Decode(settings.BackgroundMusic->file).HeaderSeconds(), 60.0);

    for (const engine::AudioClipPtr& loop : {settings.BackgroundMusic, settings.Thrust})
    {
        const DecodedClip clip = Decode(loop->file);
        ASSERT_GT(clip.Frames(), 1u) << loop->name;
        for (int channel = 0; channel < clip.channels; ++channel)
        {
            // The jump from the last sample back to the first is no larger than the sound's own steps.
            const int seam = std::abs(clip.Sample(0, channel) - clip.Sample(clip.Frames() - 1, channel));
            EXPECT_LE(seam, LargestStep(clip, channel)) << loop->name << " channel " << channel;
        }
    }
}

} // namespace
