/*
 * Checks a store of integer preferences that lives in memory, is written to one JSON file by
 * Flush, and is loaded when a PlayerPrefs is constructed. Most tests prepare a file or flush one
 * store, then build another on the same path to see what the next run would get. The captured log
 * is counted exactly, since the store must report a problem once and not repeat it. Later tests
 * stop the file writer after each of its steps and expect a complete old or new state.
 */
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

// A file that cannot be opened reads as an empty string, so tests that care whether it exists
// check that separately.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Replaces any earlier contents. The parent folder must exist, since a failed write is not
// reported here.
void WriteAll(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

class PlayerPrefsTest : public testing::Test
{
protected:
    std::filesystem::path PrefsFile() const { return m_Folder.Path() / "prefs.json"; }

    support::TempDirectory m_Folder;
    // Capturing starts before a test builds its first store, so messages from loading are counted
    // too.
    LogCapture m_Log;
};

TEST_F(PlayerPrefsTest, FlushedValuesReachTheNextRunAsSortedJson)
{
    {
        PlayerPrefs prefs(PrefsFile());
        prefs.SetInt("RetriesAfterLastSuccess", 2);
        prefs.SetInt("MaxUnlockedLevel", 5);
        // The two ends of the int range must survive the trip through JSON unchanged.
        prefs.SetInt("Highscore_0", INT_MAX);
        prefs.SetInt("Highscore_1", INT_MIN);
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        ASSERT_TRUE(prefs.Flush());
    }
    // Keys come out sorted, not in the order they were set, and the deleted key leaves no trace.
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
    // A key that was never stored gives the caller's default.
    EXPECT_EQ(reloaded.GetInt("IsMusicEnabled", 1), 1);
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(PlayerPrefsTest, UnflushedChangesAreNotStored)
{
    // The temporary store ends with this statement. Its destructor must not save, so no file
    // appears.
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
    // A failed flush loses nothing in memory, so a later one can still save the value.
    EXPECT_EQ(prefs.GetInt("MaxUnlockedLevel", 1), 3);
}

TEST_F(PlayerPrefsTest, SavesThatKeepFailingSayOnceThatProgressIsNotSaved)
{
    const std::filesystem::path blocker = m_Folder.Path() / "blocked";
    const std::filesystem::path file = blocker / "prefs.json";
    // Just the start of the message is compared, which leaves room for the cause after it.
    const std::string notSaved = "Could not save preferences to " + file.string() +
                                 "; progress is not being saved until a save succeeds";
    const auto notSavedLines = [&]
    {
        std::size_t count = 0;
        for (const engine::LogEntry& entry : m_Log.Entries())
            count += entry.level == LogLevel::Error && entry.text.starts_with(notSaved) ? 1 : 0;
        return count;
    };
    WriteAll(blocker, "x");
    PlayerPrefs prefs(file);
    // Each attempt sets a different value, so each flush has a change to save.
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        prefs.SetInt("RetriesAfterLastSuccess", attempt);
        EXPECT_FALSE(prefs.Flush());
    }
    // Three failures in a row give one error.
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(notSavedLines(), 1u);

    // With the file out of the way the next flush can create the folder and save the value still
    // held in memory.
    std::filesystem::remove(blocker);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 1u);

    // The successful flush turned this path into a folder with a file in it, so remove_all is
    // needed before a regular file can block it again.
    std::filesystem::remove_all(blocker);
    WriteAll(blocker, "x");
    EXPECT_FALSE(prefs.Flush());
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(notSavedLines(), 2u) << "a save that fails anew after one succeeded is told again";
}

TEST_F(PlayerPrefsTest, KeyThatIsNotUtf8IsRefusedWithoutBreakingLaterFlushes)
{
    PlayerPrefs prefs(PrefsFile());
    // The byte 0xFF never occurs in UTF-8. The key is refused here, with the one error counted
    // below, because JSON text could not hold it at flush time.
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

// The base fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface.
class PlayerPrefsCorruptTest : public PlayerPrefsTest, public testing::WithParamInterface<CorruptCase>
{
};

TEST_P(PlayerPrefsCorruptTest, IsMovedAsideWithOneWarningAndDefaultsApply)
{
    WriteAll(PrefsFile(), GetParam().contents);

    const PlayerPrefs prefs(PrefsFile());

    EXPECT_FALSE(prefs.HasKey("MaxUnlockedLevel"));
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
    // The broken contents are kept byte for byte under the new name.
    EXPECT_EQ(ReadAll(m_Folder.Path() / "prefs.json.corrupt"), GetParam().contents);
    ASSERT_EQ(m_Log.Entries().size(), 1u);
    const engine::LogEntry warning = m_Log.Entries().front();
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_NE(warning.text.find(PrefsFile().string()), std::string::npos) << warning.text;
}

// Each of these spoils the whole file: it does not parse, or its top level is not an object. 1e400
// is too large even for a double, so parsing fails, whereas a number that is merely outside the
// int range costs one entry.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, PlayerPrefsCorruptTest,
    testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "MaxUnlockedLevel=3"},
                    CorruptCase{"Truncated", "{\"MaxUnlockedLevel\": 3"}, CorruptCase{"Array", "[3]"},
                    CorruptCase{"Number", "3"}, CorruptCase{"HugeNumber", "{\"MaxUnlockedLevel\": 1e400}"},
                    CorruptCase{"InvalidUtf8", "{\"Max\xff\": 3}"}),
    [](const testing::TestParamInfo<CorruptCase>& testInfo) { return testInfo.param.name; });

struct BadValueCase
{
    const char* name;
    const char* value;
};

class PlayerPrefsBadValueTest : public PlayerPrefsTest, public testing::WithParamInterface<BadValueCase>
{
};

TEST_P(PlayerPrefsBadValueTest, IsLeftOutWithOneWarningAndEveryOtherValueIsKept)
{
    // The bad value stands between two good ones, so entries on both sides of it must survive.
    WriteAll(PrefsFile(), std::string("{\"Highscore_0\": 10, \"Highscore_3\": ") + GetParam().value +
                              ", \"MaxUnlockedLevel\": 4}");

    PlayerPrefs prefs(PrefsFile());

    EXPECT_EQ(prefs.GetInt("MaxUnlockedLevel", 1), 4) << "the unlocked levels survive";
    EXPECT_EQ(prefs.GetInt("Highscore_0", 0), 10);
    EXPECT_FALSE(prefs.HasKey("Highscore_3"));
    ASSERT_EQ(m_Log.Entries().size(), 1u);
    EXPECT_EQ(m_Log.Entries().front().level, LogLevel::Warning);
    EXPECT_NE(m_Log.Entries().front().text.find(PrefsFile().string()), std::string::npos);
    EXPECT_NE(m_Log.Entries().front().text.find("\"Highscore_3\""), std::string::npos);

    // Flushing rewrites the file without the bad entry, so the reload below has nothing to warn
    // about.
    ASSERT_TRUE(prefs.Flush());
    // Drops the warning from the first load, so that what is counted next comes from the reload.
    m_Log.Clear();
    const PlayerPrefs reloaded(PrefsFile());
    EXPECT_EQ(reloaded.GetInt("MaxUnlockedLevel", 1), 4);
    EXPECT_TRUE(m_Log.Entries().empty()) << "the stored file is clean again";
}

// 2147483648 and -2147483649 lie one step outside the int range. 3e9 is a whole number, but above
// 2147483647, so it is left out too.
INSTANTIATE_TEST_SUITE_P(BadValues, PlayerPrefsBadValueTest,
                         testing::Values(BadValueCase{"Fraction", "3.5"}, BadValueCase{"String", "\"3\""},
                                         BadValueCase{"Boolean", "true"}, BadValueCase{"Null", "null"},
                                         BadValueCase{"Nested", "{\"v\": 3}"}, BadValueCase{"Array", "[3]"},
                                         BadValueCase{"AboveIntRange", "2147483648"},
                                         BadValueCase{"BelowIntRange", "-2147483649"},
                                         BadValueCase{"WholeFractionAboveIntRange", "3e9"}),
                         [](const testing::TestParamInfo<BadValueCase>& testInfo)
                         { return testInfo.param.name; });

TEST_F(PlayerPrefsTest, WholeNumbersWrittenAsFractionsAreReadAsIntegersWithOneWarningForAllRepairs)
{
    WriteAll(PrefsFile(), "{\"Highscore_3\": 1234.0, \"Highscore_4\": 2147483647.0, \"Highscore_5\": -0.0, "
                          "\"Highscore_6\": 1.5, \"MaxUnlockedLevel\": 4}");

    const PlayerPrefs prefs(PrefsFile());

    EXPECT_EQ(prefs.GetInt("Highscore_3", 0), 1234);
    EXPECT_EQ(prefs.GetInt("Highscore_4", 0), INT_MAX);
    // The default of 7 shows that the 0 was read from the file: -0.0 becomes 0.
    EXPECT_EQ(prefs.GetInt("Highscore_5", 7), 0);
    EXPECT_FALSE(prefs.HasKey("Highscore_6"));
    EXPECT_EQ(prefs.GetInt("MaxUnlockedLevel", 1), 4);
    // Three converted values and one dropped value (1.5) share a single warning.
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(std::filesystem::exists(PrefsFile())) << "a file with good values is not moved aside";
}

TEST_F(PlayerPrefsTest, ARepeatedKeyKeepsItsLastValueWithAWarning)
{
    WriteAll(PrefsFile(), "{\"MaxUnlockedLevel\": 2, \"Highscore_0\": 5, \"MaxUnlockedLevel\": 6}");

    const PlayerPrefs prefs(PrefsFile());

    EXPECT_EQ(prefs.GetInt("MaxUnlockedLevel", 1), 6);
    EXPECT_EQ(prefs.GetInt("Highscore_0", 0), 5);
    ASSERT_EQ(m_Log.Entries().size(), 1u);
    EXPECT_EQ(m_Log.Entries().front().level, LogLevel::Warning);
    EXPECT_NE(m_Log.Entries().front().text.find("\"MaxUnlockedLevel\" is given more than once"),
              std::string::npos)
        << m_Log.Entries().front().text;
}

// The parameter tells whether the folder in the way holds a file.
class PlayerPrefsBlockedTempTest : public PlayerPrefsTest, public testing::WithParamInterface<bool>
{
};

TEST_P(PlayerPrefsBlockedTempTest, AFolderAtTheTemporaryNameDoesNotStopSaving)
{
    PlayerPrefs prefs(PrefsFile());
    // The writer is built just to ask which temporary name it would use for this target.
    const std::filesystem::path blocker = AtomicFileWriter(PrefsFile()).TempPath();
    std::filesystem::create_directory(blocker);
    const bool holdsFiles = GetParam();
    if (holdsFiles)
        WriteAll(blocker / "someone's.txt", "kept");

    // Saves several times, because one success must not leave something behind that blocks the
    // next save.
    for (int level = 2; level <= 4; ++level)
    {
        prefs.SetInt("MaxUnlockedLevel", level);
        ASSERT_TRUE(prefs.Flush()) << "save " << level;
        EXPECT_EQ(PlayerPrefs(PrefsFile()).GetInt("MaxUnlockedLevel", 1), level);
    }
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 0u);
    if (holdsFiles)
    {
        EXPECT_EQ(ReadAll(blocker / "someone's.txt"), "kept")
            << "what is in the folder is not ours to delete";
    }
}

INSTANTIATE_TEST_SUITE_P(EmptyOrNot, PlayerPrefsBlockedTempTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& testInfo)
                         { return testInfo.param ? "FolderWithFiles" : "EmptyFolder"; });

TEST_F(PlayerPrefsTest, OlderKeptCopiesAreNeverOverwritten)
{
    // Both names a kept copy would take first are in use, so the third broken file must move on to
    // the suffix .2.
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
    // A folder at this path cannot be read as a file. It is moved aside whole, like a broken file.
    std::filesystem::create_directory(PrefsFile());

    const PlayerPrefs prefs(PrefsFile());

    EXPECT_FALSE(prefs.HasKey("MaxUnlockedLevel"));
    EXPECT_TRUE(std::filesystem::is_directory(m_Folder.Path() / "prefs.json.corrupt"));
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1u);
}

// Listed in the order a write goes through them. The interrupted flush tests run once per entry,
// so a step left out here is not tested.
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
    // Relies on the enum values rising in the order of the write. From Renamed on, the new
    // contents stand under the real name; before that the old file is still there.
    bool NewStateIsDurable() const { return GetParam() >= AtomicFileWriter::Step::Renamed; }

    // Flushes a change, stopping the write after the step under test as a crash would.
    void FlushInterrupted(PlayerPrefs& prefs)
    {
        prefs.SetInt("MaxUnlockedLevel", 4);
        prefs.SetInt("Highscore_3", 900);
        const AtomicFileWriter::Step stopAfter = GetParam();
        // Returning false ends the write after that step, and Flush then reports failure even when
        // the rename is already done. The step is captured by value because the hook stays in the
        // store after this function returns.
        prefs.SetFlushStepHook([stopAfter](AtomicFileWriter::Step step) { return step != stopAfter; });
        EXPECT_FALSE(prefs.Flush());
    }
};

TEST_P(PlayerPrefsInterruptedFlushTest, LeavesTheOldOrTheNewStateReadable)
{
    {
        // Saves a complete old state with level 3 and no Highscore_3, so old and new differ in
        // both values.
        PlayerPrefs prefs(PrefsFile());
        prefs.SetInt("MaxUnlockedLevel", 3);
        ASSERT_TRUE(prefs.Flush());
        FlushInterrupted(prefs);
    }
    // Drops what the interrupted flush logged. The reload itself must be silent.
    m_Log.Clear();

    const PlayerPrefs reloaded(PrefsFile());

    // The streamed part is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_Log.Entries().empty()) << m_Log.Entries().front().text;
    EXPECT_EQ(reloaded.GetInt("MaxUnlockedLevel", 1), NewStateIsDurable() ? 4 : 3);
    EXPECT_EQ(reloaded.GetInt("Highscore_3", 0), NewStateIsDurable() ? 900 : 0);
    // Wherever the write stopped, no temporary file may remain once the store has been loaded
    // again.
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
    // There is no old state to fall back on, so the key exists only if the write got as far as the
    // rename.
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

    // An empty hook lets writes run to the end again. Otherwise the old hook would stop this flush
    // as well.
    prefs.SetFlushStepHook({});
    ASSERT_TRUE(prefs.Flush());
    // The value set before the failed flush was kept in memory and is saved without being set
    // again.
    EXPECT_EQ(PlayerPrefs(PrefsFile()).GetInt("MaxUnlockedLevel", 1), 2);
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter(PrefsFile()).TempPath()));
}

} // namespace
