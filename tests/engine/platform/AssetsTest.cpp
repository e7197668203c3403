/*
 * Checks how text resources are found below an assets root, which names are refused, and how the
 * root itself is chosen. The fixture builds a real folder tree in a temporary directory and
 * captures the log, so a failed lookup is seen both as nullopt and as one warning.
 */
#include "engine/platform/Assets.h"

#include "engine/platform/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::Assets;
using engine::LogLevel;

namespace
{

class AssetsTest : public testing::Test
{
protected:
    AssetsTest()
    {
        std::filesystem::create_directories(Root() / "text");
        std::filesystem::create_directories(Root() / "levels");
        Write(Root() / "text" / "Translations.txt", "en;pl\nStart;Start\n");
        Write(Root() / "levels" / "levels.json", "[]");
        // Lies beside the assets folder, so a name that escaped the root would find a real file
        // and fail the test.
        Write(m_Folder.Path() / "secret.txt", "outside");
    }

    std::filesystem::path Root() const { return m_Folder.Path() / "assets"; }

    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is on file
        // before it is read. Binary mode keeps line ends unchanged.
        std::ofstream(file, std::ios::binary) << text;
    }

    support::TempDirectory m_Folder;
    engine::LogCapture m_Log;
};

TEST_F(AssetsTest, FindsResourcesByPathOrAsTextResource)
{
    const Assets assets(Root());
    // No file has this exact path, so the name is tried as text/Translations.txt.
    EXPECT_EQ(assets.LoadText("Translations"), "en;pl\nStart;Start\n");
    EXPECT_EQ(assets.LoadText("levels/levels.json"), "[]");
    EXPECT_EQ(assets.Root(), Root());
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(AssetsTest, DirectPathIsPreferredOverTheTextFolder)
{
    Write(Root() / "Translations", "direct");
    EXPECT_EQ(Assets(Root()).LoadText("Translations"), "direct");
}

TEST_F(AssetsTest, ByteOrderMarkIsDropped)
{
    // The literal is split because \xBF followed directly by "e" would be read as one longer hex
    // escape.
    Write(Root() / "text" / "Marked.txt", "\xEF\xBB\xBF"
                                          "en;pl");
    EXPECT_EQ(Assets(Root()).LoadText("Marked"), "en;pl");
}

TEST_F(AssetsTest, MissingResourceGivesNothingWithAWarning)
{
    EXPECT_EQ(Assets(Root()).LoadText("Missing"), std::nullopt);
    // The name exists but is a folder, which counts as missing.
    EXPECT_EQ(Assets(Root()).LoadText("levels"), std::nullopt);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 2u);
}

TEST_F(AssetsTest, NamesThatCouldLeaveTheAssetsFolderAreRefused)
{
    const Assets assets(Root());
    const std::string absolute = (m_Folder.Path() / "secret.txt").string();
    // The last name needs its length of 13 given, as a plain C string would end at the embedded
    // zero. "text/.." stays inside but names the root folder itself.
    for (const std::string& name :
         {std::string(), absolute, std::string("../secret.txt"), std::string("../secret"),
          std::string("levels/../../secret.txt"), std::string("text/.."), std::string("Trans\0lations", 13)})
    {
        EXPECT_EQ(assets.LoadText(name), std::nullopt) << name;
    }
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 7u);
}

TEST(ResolveAssetsRootTest, OverrideThenEnvironmentThenFallback)
{
    support::ScopedEnvironment unset("SOFTLAND_ASSETS", std::nullopt);
    EXPECT_EQ(engine::ResolveAssetsRoot(std::nullopt, "/built/in"), "/built/in");
    EXPECT_EQ(engine::ResolveAssetsRoot("/given", "/built/in"), "/given");

    // Takes effect over the unset variable above, and is destroyed before it.
    support::ScopedEnvironment set("SOFTLAND_ASSETS", "/from/env");
    EXPECT_EQ(engine::ResolveAssetsRoot(std::nullopt, "/built/in"), "/from/env");
    EXPECT_EQ(engine::ResolveAssetsRoot("/given", "/built/in"), "/given");
}

} // namespace
