// The real binary on a data folder that cannot take a save: it plays on, keeps the last good file and says
// once that progress is not being saved. The faults need a small tmpfs of the test's own, which only a
// process allowed to mount (root in CI) gets; elsewhere the tests skip with a message.
#include "support/ShellRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

constexpr const char* kGoodPrefs = "{\n  \"Highscore_0\": 500,\n  \"MaxUnlockedLevel\": 2\n}\n";
constexpr const char* kNotSaved = "progress is not being saved";

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts matches that do not overlap, since each search resumes after the last match. The part
// must not be empty, or the position would never advance.
std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// A small tmpfs mounted over a folder for the test's lifetime.
class ScratchMount
{
public:
    explicit ScratchMount(std::filesystem::path folder) : m_Folder(std::move(folder))
    {
        std::filesystem::create_directories(m_Folder);
        // The small size lets Fill use up the space quickly. A refused mount is recorded instead
        // of thrown, so the test can skip and give the reason.
        if (::mount("tmpfs", m_Folder.c_str(), "tmpfs", 0, "size=64k") == 0)
            m_Mounted = true;
        else
            m_Problem = std::strerror(errno);
    }
    // Unmounts only what this object mounted. MNT_DETACH takes the mount out of the tree at once,
    // even if something still has a file open on it.
    ~ScratchMount()
    {
        if (m_Mounted)
            ::umount2(m_Folder.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mounted() const { return m_Mounted; }
    const std::string& Problem() const { return m_Problem; }
    bool MakeReadOnly() const
    {
        // MS_REMOUNT changes the flags of the existing mount, so files already written there stay
        // readable.
        return ::mount(nullptr, m_Folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    /// Fills the file system to the last byte.
    void Fill() const
    {
        // Flushing after each block makes a full disk show up as a stream error, which ends the
        // loop at the next write.
        std::ofstream filler(m_Folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }

private:
    std::filesystem::path m_Folder;
    bool m_Mounted = false;
    std::string m_Problem;
};

struct RunOutput
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// An autopilot run fast enough to end several attempts, each of which stores progress; `limits` are
/// shell commands run before it (a `ulimit`).
RunOutput AutopilotRun(const std::filesystem::path& dataFolder, const std::filesystem::path& scratch,
                       const std::string& limits = "")
{
    using support::Quoted;
    const std::filesystem::path tuning = scratch / "tuning.json";
    const std::filesystem::path errFile = scratch / "stderr.txt";
    std::ofstream(tuning) << R"({"gameplay_speed": 3})";
    // Under a file size limit the error file takes nothing either: what the game says shows on stdout.
    const support::ShellRun shell =
        support::Shell("(" + limits + Quoted(SOFTLAND_BINARY) + " --headless --autopilot --data-dir " +
                       Quoted(dataFolder.string()) + " --tuning " + Quoted(tuning.string()) +
                       " --max-seconds 200 </dev/null 2>" + Quoted(errFile.string()) + ")");
    return {shell.exitCode, shell.out, ReadAll(errFile)};
}

enum class Fault
{
    ReadOnlyFolder,
    FullDisk,
};

class StoreFaultTest : public testing::TestWithParam<Fault>
{
protected:
    std::filesystem::path DataFolder() const { return m_Scratch.Path() / "data"; }

    // Must be declared before m_Mount: DataFolder() needs its path while m_Mount is constructed,
    // and destruction in reverse order detaches the mount before the temporary directory goes
    // away.
    support::TempDirectory m_Scratch;
    ScratchMount m_Mount{DataFolder()};
};

TEST_P(StoreFaultTest, TheGamePlaysOnKeepsTheLastGoodFileAndSaysOnceThatProgressIsNotSaved)
{
    if (!m_Mount.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << m_Mount.Problem() << "); the fault needs one";
    // Written before the fault is set up, because afterwards the folder takes no new data. The
    // stream is closed at once, as a file still open for writing would make the read-only remount
    // fail.
    std::ofstream(DataFolder() / "prefs.json") << kGoodPrefs;
    if (GetParam() == Fault::ReadOnlyFolder)
        ASSERT_TRUE(m_Mount.MakeReadOnly()) << std::strerror(errno);
    else
        m_Mount.Fill();

    const RunOutput run = AutopilotRun(DataFolder(), m_Scratch.Path());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With at least three ended attempts, the single notice expected below shows that it is not
    // repeated for each one.
    EXPECT_GE(CountOf(run.out, "\"event\":\"attempt_ended\""), 3u) << "every ended attempt tries a save";
    // Both streams are searched together, so the notice may appear in either but only once in
    // total.
    EXPECT_EQ(CountOf(run.out + run.err, kNotSaved), 1u) << run.out << run.err;
    EXPECT_EQ(ReadAll(DataFolder() / "prefs.json"), kGoodPrefs);
    // Catches partial or temporary files left by a failed save; "filler" is there only in the
    // full-disk case.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        EXPECT_TRUE(entry.path().filename() == "prefs.json" || entry.path().filename() == "filler")
            << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest, testing::Values(Fault::ReadOnlyFolder, Fault::FullDisk),
                         [](const testing::TestParamInfo<Fault>& faultInfo) {
                             // The returned text becomes the suffix of the test's name, so a
                             // failure tells which fault was active.
                             return faultInfo.param == Fault::ReadOnlyFolder ? "ReadOnlyFolder" : "FullDisk";
                         });

// A file size limit makes a save fail with "File too large" instead of killing the game.
TEST(StoreFaultLimitTest, UnderAFileSizeLimitTheGamePlaysOnAndKeepsTheLastGoodFile)
{
    support::TempDirectory scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << kGoodPrefs;

    const RunOutput run = AutopilotRun(data, scratch.Path(), "ulimit -f 0; ");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(CountOf(run.out, "\"event\":\"attempt_ended\""), 3u) << "every ended attempt tries a save";
    EXPECT_EQ(CountOf(run.out + run.err, kNotSaved), 1u) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find("File too large"), std::string::npos);
    EXPECT_EQ(ReadAll(data / "prefs.json"), kGoodPrefs);
}

// Needs no mount, so it also runs without the right to make one.
TEST(StoreFaultFolderTest, AFolderAtThePrefsPathIsKeptAsideAndProgressIsSavedBesideIt)
{
    support::TempDirectory scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    // Makes prefs.json itself a folder. The note inside shows later whether that folder was moved
    // with its contents or replaced by a new one.
    std::filesystem::create_directories(data / "prefs.json");
    std::ofstream(data / "prefs.json" / "notes.txt") << "kept";

    const RunOutput run = AutopilotRun(data, scratch.Path());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountOf(run.out + run.err, "is unusable because it is a folder"), 1u) << run.out << run.err;
    EXPECT_EQ(CountOf(run.out + run.err, kNotSaved), 0u);
    EXPECT_EQ(ReadAll(data / "prefs.json.corrupt" / "notes.txt"), "kept");
    // The original path must now hold a regular file with stored progress, next to the folder that
    // was moved aside.
    EXPECT_NE(ReadAll(data / "prefs.json").find("MaxUnlockedLevel"), std::string::npos);
}

} // namespace
