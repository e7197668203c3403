#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/LogCapture.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>

using engine::AtomicFileWriter;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace
{

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

class PlayerPrefsTest : public testing::Test
{
protected:
    std::filesystem::path PrefsFile() const { return m_Folder.Path() / "prefs.json"; }

    support::TempDirectory m_Folder;
    LogCapture m_Log;
};

TEST_F(PlayerPrefsTest, FlushedValuesReachTheNextRunAsSortedJson)
{
    {
        PlayerPrefs prefs(PrefsFile());
        prefs.SetInt("RetriesAfterLastSuccess", 2);
        prefs.SetInt("MaxUnlockedLevel", 5);
        prefs.SetInt("Highscore_0", INT_MAX);
        prefs.SetInt("Highscore_1", INT_MIN);
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Flush());
    }
    EXPECT_EQ(ReadAll(PrefsFile()), "{\n"
                                    "  \"Highscore_0\": 2147483647,\n"
                                    "  \"Highscore_1\": -2147483648,\n"
                                    "  \"MaxUnlockedLevel\": 5,\n"
                                    "  \"RetriesAfterLastSuccess\": 2\n"
                                    "}\n");

    const PlayerPrefs reloaded(PrefsFile());
    EXPECT_EQ(reloaded.GetInt("MaxUnlockedLevel", 1), 5);
    EXPECT_EQ(reloaded.GetInt("Highscore_0", 0), INT_MAX);
    EXPECT_EQ(reloaded.GetInt("Highscore_1", 0), INT_MIN);
    EXPECT_FALSE(reloaded.HasKey("Gone"));
    EXPECT_EQ(reloaded.GetInt("IsMusicEnabled", 1), 1);
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(PlayerPrefsTest, UnflushedChangesAreNotStored)
{
    PlayerPrefs(PrefsFile()).SetInt("MaxUnlockedLevel", 4);
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    EXPECT_FALSE(PlayerPrefs(PrefsFile()).HasKey("MaxUnlockedLevel"));
}

TEST_F(PlayerPrefsTest, FlushCreatesMissingFolders)
{
    const std::filesystem::path nested = m_Folder.Path() / "a" / "b" / "prefs.json";
    PlayerPrefs prefs(nested);
    prefs.SetInt("IsMusicEnabled", 0);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(PlayerPrefs(nested).GetInt("IsMusicEnabled", 1), 0);
}

TEST_F(PlayerPrefsTest, FailedFlushLogsAnErrorAndKeepsTheValues)
{
    // A regular file where the folder should be makes every flush fail.
    WriteAll(m_Folder.Path() / "blocked", "x");
    PlayerPrefs prefs(m_Folder.Path() / "blocked" / "prefs.json");
    prefs.SetInt("MaxUnlockedLevel", 3);

    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(prefs.GetInt("MaxUnlockedLevel", 1), 3);
}

TEST_F(PlayerPrefsTest, KeyThatIsNotUtf8IsRefusedWithoutBreakingLaterFlushes)
{
    PlayerPrefs prefs(PrefsFile());
    prefs.SetInt("bad\xff", 1);
    prefs.SetInt("good", 2);
    EXPECT_FALSE(prefs.HasKey("bad\xff"));
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(prefs.Flush());
}

struct CorruptCase
{
    const char* name;
    const char* contents;
};

class PlayerPrefsCorruptTest : public PlayerPrefsTest, public testing::WithParamInterface<CorruptCase>
{
};

TEST_P(PlayerPrefsCorruptTest, IsMovedAsideWithOneWarningAndDefaultsApply)
{
    WriteAll(PrefsFile(), GetParam().contents);

    const PlayerPrefs prefs(PrefsFile());

    EXPECT_FALSE(prefs.HasKey("MaxUnlockedLevel"));
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    EXPECT_EQ(ReadAll(m_Folder.Path() / "prefs.json.corrupt"), GetParam().contents);
    ASSERT_EQ(m_Log.Entries().size(), 1u);
    const engine::LogEntry warning = m_Log.Entries().front();
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_NE(warning.text.find(PrefsFile().string()), std::string::npos) << warning.text;
}

INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, PlayerPrefsCorruptTest,
    testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "MaxUnlockedLevel=3"},
                    CorruptCase{"Truncated", "{\"MaxUnlockedLevel\": 3"}, CorruptCase{"Array", "[3]"},
                    CorruptCase{"Number", "3"}, CorruptCase{"Fraction", "{\"MaxUnlockedLevel\": 3.5}"},
                    CorruptCase{"String", "{\"MaxUnlockedLevel\": \"3\"}"},
                    CorruptCase{"Boolean", "{\"MaxUnlockedLevel\": true}"},
                    CorruptCase{"Null", "{\"MaxUnlockedLevel\": null}"},
                    CorruptCase{"Nested", "{\"MaxUnlockedLevel\": {\"v\": 3}}"},
                    CorruptCase{"AboveIntRange", "{\"MaxUnlockedLevel\": 2147483648}"},
                    CorruptCase{"BelowIntRange", "{\"MaxUnlockedLevel\": -2147483649}"},
                    CorruptCase{"HugeNumber", "{\"MaxUnlockedLevel\": 1e400}"},
                    CorruptCase{"OneBadValueAmongGood", "{\"Highscore_0\": 10, \"MaxUnlockedLevel\": \"x\"}"},
                    CorruptCase{"InvalidUtf8", "{\"Max\xff\": 3}"}),
    [](const testing::TestParamInfo<CorruptCase>& testInfo) { return testInfo.param.name; });

TEST_F(PlayerPrefsTest, OlderKeptCopiesAreNeverOverwritten)
{
    WriteAll(m_Folder.Path() / "prefs.json.corrupt", "first");
    WriteAll(m_Folder.Path() / "prefs.json.corrupt.1", "second");
    WriteAll(PrefsFile(), "third");

    PlayerPrefs prefs(PrefsFile());

    EXPECT_EQ(ReadAll(m_Folder.Path() / "prefs.json.corrupt"), "first");
    EXPECT_EQ(ReadAll(m_Folder.Path() / "prefs.json.corrupt.1"), "second");
    EXPECT_EQ(ReadAll(m_Folder.Path() / "prefs.json.corrupt.2"), "third");

    // The fresh store flushes normally once the broken file is out of the way.
    prefs.SetInt("MaxUnlockedLevel", 2);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(PlayerPrefs(PrefsFile()).GetInt("MaxUnlockedLevel", 1), 2);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u);
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAside)
{
    std::filesystem::create_directory(PrefsFile());

    const PlayerPrefs prefs(PrefsFile());

    EXPECT_FALSE(prefs.HasKey("MaxUnlockedLevel"));
    EXPECT_TRUE(std::filesystem::is_directory(m_Folder.Path() / "prefs.json.corrupt"));
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u);
}

constexpr AtomicFileWriter::Step AllSteps[] = {
    AtomicFileWriter::Step::FolderReady, AtomicFileWriter::Step::TempCreated,
    AtomicFileWriter::Step::HalfWritten, AtomicFileWriter::Step::Written,
    AtomicFileWriter::Step::Synced,      AtomicFileWriter::Step::Closed,
    AtomicFileWriter::Step::Renamed,     AtomicFileWriter::Step::FolderSynced,
};

class PlayerPrefsInterruptedFlushTest : public PlayerPrefsTest,
                                        public testing::WithParamInterface<AtomicFileWriter::Step>
{
protected:
    bool NewStateIsDurable() const { return GetParam() >= AtomicFileWriter::Step::Renamed; }

    // Flushes a change, stopping the write after the step under test as a crash would.
    void FlushInterrupted(PlayerPrefs& prefs)
    {
        prefs.SetInt("MaxUnlockedLevel", 4);
        prefs.SetInt("Highscore_3", 900);
        const AtomicFileWriter::Step stopAfter = GetParam();
        prefs.SetFlushStepHook([stopAfter](AtomicFileWriter::Step step) { return step != stopAfter; });
        EXPECT_FALSE(prefs.Flush());
    }
};

TEST_P(PlayerPrefsInterruptedFlushTest, LeavesTheOldOrTheNewStateReadable)
{
    {
        PlayerPrefs prefs(PrefsFile());
        prefs.SetInt("MaxUnlockedLevel", 3);
        ASSERT_TRUE(prefs.Flush());
        FlushInterrupted(prefs);
    }
    m_Log.Clear();

    const PlayerPrefs reloaded(PrefsFile());

    EXPECT_TRUE(m_Log.Entries().empty()) << m_Log.Entries().front().text;
    EXPECT_EQ(reloaded.GetInt("MaxUnlockedLevel", 1), NewStateIsDurable() ? 4 : 3);
    EXPECT_EQ(reloaded.GetInt("Highscore_3", 0), NewStateIsDurable() ? 900 : 0);
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter(PrefsFile()).TempPath()));
}

TEST_P(PlayerPrefsInterruptedFlushTest, FirstEverFlushLeavesNothingOrTheNewState)
{
    {
        PlayerPrefs prefs(PrefsFile());
        FlushInterrupted(prefs);
    }
    m_Log.Clear();

    const PlayerPrefs reloaded(PrefsFile());

    EXPECT_TRUE(m_Log.Entries().empty()) << m_Log.Entries().front().text;
    EXPECT_EQ(reloaded.HasKey("MaxUnlockedLevel"), NewStateIsDurable());
}

INSTANTIATE_TEST_SUITE_P(EveryStep, PlayerPrefsInterruptedFlushTest, testing::ValuesIn(AllSteps),
                         [](const testing::TestParamInfo<AtomicFileWriter::Step>& testInfo)
                         { return std::string(AtomicFileWriter::StepName(testInfo.param)); });

TEST_F(PlayerPrefsTest, FlushAfterAnInterruptedOneSucceeds)
{
    PlayerPrefs prefs(PrefsFile());
    prefs.SetFlushStepHook([](AtomicFileWriter::Step step)
                           { return step != AtomicFileWriter::Step::HalfWritten; });
    prefs.SetInt("MaxUnlockedLevel", 2);
    EXPECT_FALSE(prefs.Flush());

    prefs.SetFlushStepHook({});
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(PlayerPrefs(PrefsFile()).GetInt("MaxUnlockedLevel", 1), 2);
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter(PrefsFile()).TempPath()));
}

} // namespace
