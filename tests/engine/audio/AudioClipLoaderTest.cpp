/*
 * Checks how a name becomes a clip: a good one yields a clip that points at its .ogg under the
 * audio folder, and a refused one yields null with a single warning, counted in a log that is new
 * for each test.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/platform/LogCapture.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
using engine::LogLevel;

class AudioClipLoaderTest : public testing::Test
{
protected:
    AudioClipLoaderTest()
    {
        std::filesystem::create_directories(m_Folder.Path() / "audio");
        std::ofstream(m_Folder.Path() / "audio" / "Beep.ogg") << "not decoded until played";
        // The file really exists, so "../Outside" has to be refused for leaving the audio folder
        // and not just for a missing file.
        std::ofstream(m_Folder.Path() / "Outside.ogg") << "outside the audio folder";
    }
    // Must stay declared before m_Assets, whose initialiser reads its path.
    support::TempDirectory m_Folder;
    engine::Assets m_Assets{m_Folder.Path()};
    engine::LogCapture m_Log;
};

TEST_F(AudioClipLoaderTest, AClipIsItsNamedFileInTheAudioFolder)
{
    const engine::AudioClipPtr clip = engine::LoadAudioClip(m_Assets, "Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Beep");
    EXPECT_EQ(clip->file, m_Folder.Path() / "audio" / "Beep.ogg");
    EXPECT_TRUE(clip->IsPlayable());
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0u);
}

class RefusedClipNameTest : public AudioClipLoaderTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(RefusedClipNameTest, IsSilenceWithOneWarning)
{
    EXPECT_EQ(engine::LoadAudioClip(m_Assets, GetParam()), nullptr);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u);
}

INSTANTIATE_TEST_SUITE_P(MissingOrOutside, RefusedClipNameTest,
                         testing::Values("Missing", "", "../Outside", "audio/Beep", "/tmp/Beep", "Beep.ogg",
                                         "Be ep"));

} // namespace
