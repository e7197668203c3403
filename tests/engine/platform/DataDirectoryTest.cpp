/*
 * Checks the order in which the data folder is chosen: command line, SOFTLAND_DATA_DIR, an
 * absolute XDG_DATA_HOME, HOME, then the account's home folder. The fixture gives each test the
 * same known environment, and a test overrides just the variables it is about.
 */
#include "engine/platform/DataDirectory.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using engine::ResolveDataDirectory;
using support::ScopedEnvironment;

namespace
{

class DataDirectoryTest : public testing::Test
{
protected:
    // Guards made inside a test are destroyed before these members, so overrides are undone in
    // reverse order.
    ScopedEnvironment m_DataDir{"SOFTLAND_DATA_DIR", std::nullopt};
    ScopedEnvironment m_XdgDataHome{"XDG_DATA_HOME", std::nullopt};
    ScopedEnvironment m_Home{"HOME", "/home/player"};
};

TEST_F(DataDirectoryTest, CommandLineWinsOverEverything)
{
    ScopedEnvironment dataDir("SOFTLAND_DATA_DIR", "/from/env");
    ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(ResolveDataDirectory("/from/command/line"), "/from/command/line");
}

TEST_F(DataDirectoryTest, EnvironmentOverrideComesNext)
{
    ScopedEnvironment dataDir("SOFTLAND_DATA_DIR", "/from/env");
    ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(ResolveDataDirectory(std::nullopt), "/from/env");
    // An empty command line value counts as not given.
    EXPECT_EQ(ResolveDataDirectory(""), "/from/env");
}

TEST_F(DataDirectoryTest, EmptyEnvironmentOverrideIsIgnored)
{
    ScopedEnvironment dataDir("SOFTLAND_DATA_DIR", "");
    EXPECT_EQ(ResolveDataDirectory(std::nullopt), "/home/player/.local/share/softland");
}

TEST_F(DataDirectoryTest, AbsoluteXdgDataHomeIsUsed)
{
    ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg/data");
    // Here "softland" is appended, while the command line and SOFTLAND_DATA_DIR paths are used as
    // they are.
    EXPECT_EQ(ResolveDataDirectory(std::nullopt), "/xdg/data/softland");
}

TEST_F(DataDirectoryTest, RelativeXdgDataHomeFallsBackToHome)
{
    ScopedEnvironment xdg("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(ResolveDataDirectory(std::nullopt), "/home/player/.local/share/softland");
}

TEST_F(DataDirectoryTest, WithoutHomeTheAccountsHomeFolderIsUsed)
{
    ScopedEnvironment home("HOME", std::nullopt);
    const std::filesystem::path resolved = ResolveDataDirectory(std::nullopt);
    // The home folder depends on the account that runs the test, so just the fixed end of the path
    // is compared.
    EXPECT_EQ(resolved.filename(), "softland");
    EXPECT_EQ(resolved.parent_path().filename(), "share");
}

TEST(PrefsFileNameTest, IsPrefsJson)
{
    EXPECT_EQ(engine::PrefsFileName, "prefs.json");
}

} // namespace
