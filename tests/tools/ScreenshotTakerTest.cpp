#include "game/tools/ScreenshotTaker.h"

#include "engine/platform/LogCapture.h"
#include "engine/render/PngFile.h"
#include "engine/runtime/NullRenderer.h"
#include "support/GameWorld.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace
{
using game::ScreenshotSettings;

struct ScaleCase
{
    int width;
    int height;
    int superSize;
    int effectiveWidth;
    int effectiveHeight;
    bool rescale;
};

class ScreenshotScaleTest : public testing::TestWithParam<ScaleCase>
{
};

// On a 1080 × 1920 display.
TEST_P(ScreenshotScaleTest, PicksTheSmallestMultipleThatFitsTheDisplayAndDoublesItWhereItIsNotExact)
{
    const ScaleCase c = GetParam();
    const game::ScreenshotScale scale = game::ChooseScreenshotScale({1080, 1920}, c.width, c.height);
    EXPECT_EQ(scale.superSize, c.superSize);
    EXPECT_EQ(scale.effectiveWidth, c.effectiveWidth);
    EXPECT_EQ(scale.effectiveHeight, c.effectiveHeight);
    EXPECT_EQ(scale.rescaleNeeded, c.rescale);
}

INSTANTIATE_TEST_SUITE_P(WorkedSizes, ScreenshotScaleTest,
                         testing::Values(ScaleCase{1242, 2688, 2, 621, 1344, false},
                                         ScaleCase{2048, 2732, 2, 1024, 1366, false},
                                         ScaleCase{1125, 2436, 4, 562, 1218, true},
                                         ScaleCase{640, 1136, 1, 640, 1136, false}));

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    return files;
}

engine::Image ReadPng(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    return engine::DecodePng(bytes);
}

/// The game's main scene on a pretend 1080 × 1920 screen, with a taker writing into a folder of its own.
class ScreenshotTakerTest : public testing::Test
{
protected:
    ScreenshotTakerTest()
    {
        m_World.LoadMainScene();
        engine::GameObject& object = m_World.Engine().CreateObject("ScreenshotTaker");
        m_Taker = &object.AddComponent<game::ScreenshotTaker>();
        m_Taker->DirectoryName = (m_Folder.Path() / "Screenshots").string();
        m_Taker->Screen = &m_Screen;
        m_World.Runner().Step();
        m_Log.Clear();
    }

    /// Runs a whole screenshot run; the frames it took.
    int Run(std::vector<ScreenshotSettings> sizes)
    {
        m_Taker->Settings = std::move(sizes);
        EXPECT_TRUE(m_Taker->StartScreenshots());
        int frames = 0;
        while (m_Taker->ScreenshotsInProgress() && frames < 100)
        {
            EXPECT_TRUE(m_World.Levels().InScreenshotMode());
            m_World.Runner().Step();
            ++frames;
        }
        EXPECT_FALSE(m_World.Levels().InScreenshotMode());
        return frames;
    }

    support::GameWorld m_World;
    support::TempDirectory m_Folder;
    engine::NullRenderer m_Screen{{1080, 1920}};
    engine::Ref<game::ScreenshotTaker> m_Taker;
    engine::LogCapture m_Log;
};

TEST_F(ScreenshotTakerTest, EverySizeIsWrittenAtItsExactSizeAndTwoSizesMayShareAFolder)
{
    const int frames = Run({{"Phones", 1125, 2436}, {"Phones", 640, 1136}, {"Tablet", 2048, 2732}});

    EXPECT_GE(frames, 9) << "at least three ends of frame per size";
    const std::vector<std::filesystem::path> phones = FilesUnder(m_Folder.Path() / "Screenshots" / "Phones");
    ASSERT_EQ(phones.size(), 2u);
    const std::vector<std::filesystem::path> tablets = FilesUnder(m_Folder.Path() / "Screenshots" / "Tablet");
    ASSERT_EQ(tablets.size(), 1u);
    std::set<std::pair<int, int>> sizes;
    for (const auto& path : {phones[0], phones[1], tablets[0]})
    {
        SCOPED_TRACE(path.string());
        const std::string name = path.filename().string();
        const engine::Image image = ReadPng(path);
        sizes.insert({image.width, image.height});
        EXPECT_EQ(name, "scr_" + std::to_string(image.width) + "x" + std::to_string(image.height) + "_" +
                            name.substr(name.rfind('_') + 1));
        EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Info, "Screenshot saved as " + path.string()));
    }
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{1125, 2436}, {640, 1136}, {2048, 2732}}));
    EXPECT_EQ(m_Screen.ScreenSize(), (engine::PixelSize{1024, 1366})) << "the window keeps the last size";
    EXPECT_EQ(m_Taker->FailedScreenshots(), 0);
}

TEST_F(ScreenshotTakerTest, EmptySettingsSwitchTheModeOnAndOffAtOnce)
{
    EXPECT_EQ(Run({}), 0);
    EXPECT_TRUE(FilesUnder(m_Folder.Path()).empty());
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Info), 0u);
}

TEST_F(ScreenshotTakerTest, AFolderThatCannotBeMadeIsReportedAndTheRunStillEnds)
{
    std::filesystem::create_directories(m_Folder.Path() / "Screenshots");
    std::ofstream(m_Folder.Path() / "Screenshots" / "Blocked") << "a file where the folder should be";

    Run({{"Blocked", 640, 1136}, {"Open", 640, 1136}});

    EXPECT_EQ(m_Taker->FailedScreenshots(), 1);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(FilesUnder(m_Folder.Path() / "Screenshots" / "Open").size(), 1u)
        << "the next size is still taken";
}

TEST(ScreenshotTaker, ARelativeFolderBecomesTheNameInsideTheShippedFilesFolder)
{
    support::GameWorld world;
    world.LoadMainScene();
    game::ScreenshotTaker& taker = world.Engine().CreateObject("Taker").AddComponent<game::ScreenshotTaker>();
    world.Runner().Step();
    EXPECT_EQ(std::filesystem::path(taker.DirectoryName), world.Engine().GetAssets().Root() / "Screenshots");
}

} // namespace
