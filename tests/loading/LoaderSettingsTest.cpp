#include "game/loading/LoaderSettings.h"

#include "engine/platform/Assets.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(LoaderSettings, TheShippedFileHoldsTheSceneIndicesAndTheLimit)
{
    const game::LoaderSettingsResult loaded =
        game::LoadLoaderSettings(engine::Assets(SOFTLAND_SOURCE_ASSETS));
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.settings->LateLoaderSceneIndex, 1);
    EXPECT_EQ(loaded.settings->MainSceneIndex, 2);
    EXPECT_EQ(loaded.settings->MaximumLateLoaderTime, 6.0f);
}

TEST(LoaderSettings, FieldsLeftOutKeepTheirDefaults)
{
    const game::LoaderSettingsResult loaded =
        game::ParseLoaderSettings(R"({"MaximumLateLoaderTime": 2.5})", "s.json");
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.settings->LateLoaderSceneIndex, 1);
    EXPECT_EQ(loaded.settings->MainSceneIndex, 2);
    EXPECT_EQ(loaded.settings->MaximumLateLoaderTime, 2.5f);
}

struct BrokenSettings
{
    const char* name;
    const char* text;
    const char* message;
};

class LoaderSettingsRefuses : public testing::TestWithParam<BrokenSettings>
{
};

TEST_P(LoaderSettingsRefuses, NamingTheFileAndTheField)
{
    const game::LoaderSettingsResult loaded = game::ParseLoaderSettings(GetParam().text, "loading/s.json");
    EXPECT_EQ(loaded.settings, nullptr);
    EXPECT_EQ(loaded.error.rfind("loading/s.json: ", 0), 0u) << loaded.error;
    EXPECT_NE(loaded.error.find(GetParam().message), std::string::npos) << loaded.error;
}

INSTANTIATE_TEST_SUITE_P(
    LoaderSettings, LoaderSettingsRefuses,
    testing::Values(
        BrokenSettings{"NotJson", "{\"MainSceneIndex\": ", "one JSON object"},
        BrokenSettings{"Array", "[1, 2, 6]", "one JSON object"},
        BrokenSettings{"UnknownField", R"({"MainScene": 2})", "\"MainScene\": is not a loader setting"},
        BrokenSettings{"IndexAsText", R"({"MainSceneIndex": "2"})", "\"MainSceneIndex\": must be a whole"},
        BrokenSettings{"IndexFraction", R"({"LateLoaderSceneIndex": 1.5})", "must be a whole number"},
        BrokenSettings{"IndexNegative", R"({"MainSceneIndex": -1})", "build index"},
        BrokenSettings{"IndexHuge", R"({"MainSceneIndex": 99999999999})", "build index"},
        BrokenSettings{"LimitAsText", R"({"MaximumLateLoaderTime": "6"})", "number of seconds"},
        BrokenSettings{"LimitNegative", R"({"MaximumLateLoaderTime": -1})", "between 0 and 3600"},
        BrokenSettings{"LimitHuge", R"({"MaximumLateLoaderTime": 1e300})", "between 0 and 3600"}),
    [](const testing::TestParamInfo<BrokenSettings>& testInfo) { return testInfo.param.name; });

TEST(LoaderSettings, AMissingFileIsRefused)
{
    const game::LoaderSettingsResult loaded =
        game::LoadLoaderSettings(engine::Assets(SOFTLAND_SOURCE_ASSETS), "loading/Missing.json");
    EXPECT_EQ(loaded.settings, nullptr);
    EXPECT_NE(loaded.error.find("loading/Missing.json"), std::string::npos);
}

} // namespace
