// `softland --screenshots` with SDL's offscreen driver: the real binary writes every size of a set.
#include "engine/render/PngFile.h"
#include "support/ShellRun.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace
{
// Both streams: the errors are what these runs are about.
support::ShellRun Shell(const std::string& command)
{
    return support::Shell(command + " 2>&1");
}

class ScreenshotCommand : public testing::Test
{
protected:
    ScreenshotCommand()
    {
        std::filesystem::copy(SOFTLAND_SOURCE_ASSETS, Assets(), std::filesystem::copy_options::recursive);
        std::ofstream(Assets() / "screenshots" / "Small.json")
            << R"({"sizes": [{"DirectoryName": "300x500", "Width": 300, "Height": 500},
                             {"DirectoryName": "451x799", "Width": 451, "Height": 799}]})";
    }

    std::filesystem::path Assets() const { return m_Folder.Path() / "assets"; }

    support::ShellRun Softland(const std::string& arguments) const
    {
        // Mesa's software driver starts threads whose allocations the leak checker cannot follow.
        return Shell("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                     std::string(SOFTLAND_BINARY) + "' --data-dir '" + (m_Folder.Path() / "data").string() +
                     "' --assets '" + Assets().string() + "' --size 270x480 " + arguments);
    }

    support::TempDirectory m_Folder;
};

TEST_F(ScreenshotCommand, WritesEverySizeOfTheSetAtItsExactSize)
{
    const std::filesystem::path out = m_Folder.Path() / "out";
    const support::ShellRun run = Softland("--screenshots Small --screenshots-dir '" + out.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;

    std::set<std::pair<int, int>> sizes;
    for (const char* folder : {"300x500", "451x799"})
        for (const auto& entry : std::filesystem::directory_iterator(out / "Screenshots" / folder))
        {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                                  std::istreambuf_iterator<char>()};
            const engine::Image image = engine::DecodePng(bytes);
            sizes.insert({image.width, image.height});
            EXPECT_NE(run.out.find("Screenshot saved as " + entry.path().string()), std::string::npos)
                << run.out;
        }
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{300, 500}, {451, 799}}));
    EXPECT_FALSE(std::filesystem::exists(Assets() / "Screenshots")) << "the named folder replaces the assets";
}

struct RefusedCase
{
    const char* name;
    std::string arguments;
    std::string message;
};

TEST_F(ScreenshotCommand, SetNamesThatLeaveTheSettingsFolderAndUnusableFoldersAreRefused)
{
    std::ofstream(m_Folder.Path() / "file") << "not a folder";
    const std::vector<RefusedCase> cases{
        {"path in the name", "--screenshots ../levels/levels", "must be a plain name"},
        {"unknown set", "--screenshots Nowhere", "screenshots/Nowhere.json: cannot be read"},
        {"output under a file",
         "--screenshots Small --screenshots-dir '" + (m_Folder.Path() / "file").string() + "'",
         "cannot be created"},
        {"headless", "--headless --screenshots", "--screenshots needs the window"},
    };
    for (const RefusedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const support::ShellRun run = Softland(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(Assets() / "Screenshots"));
}

} // namespace
