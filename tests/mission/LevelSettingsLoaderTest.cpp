#include "game/mission/LevelSettingsLoader.h"

#include "engine/platform/Assets.h"
#include "engine/platform/LogCapture.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{

using nlohmann::json;

constexpr std::string_view Source = "test/levels.json";

json ValidLevel(std::string name, bool manualLandingPhase)
{
    return {{"MissionName", std::move(name)},
            {"MissionYear", "1969"},
            {"NationIndex", 1},
            {"GravityToShow", "1.62 m/s²"},
            {"GravityToUse", 0.8},
            {"MannedDescription", "Manned"},
            {"BaseThrust", 960},
            {"MinSpeed", 2.0},
            {"MaxSpeed", 20},
            {"LanderHeight", 750},
            {"CollisionSpeed", 3.5},
            {"BackgroundColors", {"#000000", "#FF000080", "#10131c"}},
            {"BackgroundFactors", {0.25, 0.75}},
            {"PlanetMountains", "Moon_Mountains"},
            {"PlanetSoil", "Moon_Soil"},
            {"AssetsIndex", 1},
            {"FreeFallMinimumTime", 3},
            {"IsHardcore", false},
            {"IsTransmissionError", true},
            {"ManualLandingPhase", manualLandingPhase}};
}

/// Two valid levels; the broken cases damage the second so messages must carry its index and name.
json ValidFile()
{
    return {{"nations", {"USSR", "USA"}},
            {"assetSets", {"Moon", "Mars"}},
            {"levels", {ValidLevel("First Mission", false), ValidLevel("Second Mission", true)}}};
}

game::LevelLoadResult Parse(const json& file)
{
    return game::ParseLevels(file.dump(), Source);
}

TEST(LevelSettingsLoader, ShippedLevelsLoadAndPassEveryCheck)
{
    const game::LevelLoadResult result = game::LoadLevels(engine::Assets(SOFTLAND_SOURCE_ASSETS));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_GE(result.levels.size(), 7u);
}

TEST(LevelSettingsLoader, ReadsEveryFieldOfALevel)
{
    const game::LevelLoadResult result = Parse(ValidFile());
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.levels.size(), 2u);
    const game::LevelSettings& level = result.levels[1];
    EXPECT_EQ(level.MissionName, "Second Mission");
    EXPECT_EQ(level.MissionYear, "1969");
    EXPECT_EQ(level.NationIndex, 1);
    EXPECT_EQ(level.GravityToShow, "1.62 m/s²");
    EXPECT_FLOAT_EQ(level.GravityToUse, 0.8f);
    EXPECT_EQ(level.MannedDescription, "Manned");
    EXPECT_FLOAT_EQ(level.BaseThrust, 960.0f);
    EXPECT_FLOAT_EQ(level.MinSpeed, 2.0f);
    EXPECT_FLOAT_EQ(level.MaxSpeed, 20.0f);
    EXPECT_FLOAT_EQ(level.LanderHeight, 750.0f);
    EXPECT_FLOAT_EQ(level.CollisionSpeed, 3.5f);
    ASSERT_EQ(level.BackgroundColors.size(), 3u);
    EXPECT_EQ(level.BackgroundColors[0], (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(level.BackgroundColors[1], (engine::Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(level.BackgroundColors[2],
              (engine::Color{16.0f / 255.0f, 19.0f / 255.0f, 28.0f / 255.0f, 1.0f}));
    EXPECT_EQ(level.BackgroundFactors, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(level.PlanetMountains, "Moon_Mountains");
    EXPECT_EQ(level.PlanetSoil, "Moon_Soil");
    EXPECT_EQ(level.AssetsIndex, 1);
    EXPECT_FLOAT_EQ(level.FreeFallMinimumTime, 3.0f);
    EXPECT_FALSE(level.IsHardcore);
    EXPECT_TRUE(level.IsTransmissionError);
    EXPECT_TRUE(level.ManualLandingPhase);
}

TEST(LevelSettingsLoader, ANumberOutsideItsRangeIsRefusedWithTheRange)
{
    json file = ValidFile();
    file["levels"][1]["LanderHeight"] = 1e9;
    EXPECT_EQ(Parse(file).error,
              std::string(Source) + ": level 1 (\"Second Mission\"): field \"LanderHeight\" must be a number "
                                    "from 20 to 20000");
}

struct BrokenLevel
{
    const char* name;
    const char* field;
    std::function<void(json& level)> damage;
};

class LevelSettingsLoaderRefuses : public testing::TestWithParam<BrokenLevel>
{
};

TEST_P(LevelSettingsLoaderRefuses, NamingTheFileTheLevelAndTheField)
{
    json file = ValidFile();
    GetParam().damage(file["levels"][1]);
    const game::LevelLoadResult result = Parse(file);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.levels.empty());
    EXPECT_PRED_FORMAT2(testing::IsSubstring, std::string(Source) + ": level 1", result.error);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "\"" + std::string(GetParam().field) + "\"", result.error);
    if (std::string(GetParam().field) != "MissionName")
    {
        EXPECT_PRED_FORMAT2(testing::IsSubstring, "level 1 (\"Second Mission\")", result.error);
    }
}

// Each case breaks one thing in the second level, which has a landing phase unless the case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    LevelSettingsLoader, LevelSettingsLoaderRefuses,
    testing::Values(
        BrokenLevel{"MissingField", "IsHardcore", [](json& l) { l.erase("IsHardcore"); }},
        BrokenLevel{"UnknownField", "LanderHieght", [](json& l) { l["LanderHieght"] = 600; }},
        BrokenLevel{"NameMissing", "MissionName", [](json& l) { l.erase("MissionName"); }},
        BrokenLevel{"NameEmpty", "MissionName", [](json& l) { l["MissionName"] = ""; }},
        BrokenLevel{"YearAsNumber", "MissionYear", [](json& l) { l["MissionYear"] = 1969; }},
        BrokenLevel{"HeightAsText", "LanderHeight", [](json& l) { l["LanderHeight"] = "750"; }},
        BrokenLevel{"HeightZero", "LanderHeight", [](json& l) { l["LanderHeight"] = 0; }},
        BrokenLevel{"HeightNegative", "LanderHeight", [](json& l) { l["LanderHeight"] = -5; }},
        BrokenLevel{"HeightBeyondFloat", "LanderHeight", [](json& l) { l["LanderHeight"] = 1e300; }},
        BrokenLevel{"GravityZero", "GravityToUse", [](json& l) { l["GravityToUse"] = 0; }},
        BrokenLevel{"ThrustNegative", "BaseThrust", [](json& l) { l["BaseThrust"] = -960; }},
        // Gravity 0.8 weighs the lander down with 320.
        BrokenLevel{"ThrustBelowWeight", "BaseThrust", [](json& l) { l["BaseThrust"] = 300; }},
        BrokenLevel{"ThrustEqualsWeight", "BaseThrust", [](json& l) { l["BaseThrust"] = 320; }},
        BrokenLevel{"GravityOutweighsThrust", "BaseThrust", [](json& l) { l["GravityToUse"] = 2.5; }},
        BrokenLevel{"CollisionSpeedZero", "CollisionSpeed", [](json& l) { l["CollisionSpeed"] = 0; }},
        BrokenLevel{"FreeFallTimeNegative", "FreeFallMinimumTime",
                    [](json& l) { l["FreeFallMinimumTime"] = -1; }},
        BrokenLevel{"MinAboveMax", "MinSpeed", [](json& l) { l["MinSpeed"] = 25; }},
        BrokenLevel{"MaxEqualsCollision", "MaxSpeed", [](json& l) { l["MaxSpeed"] = 3.5; }},
        BrokenLevel{"NoLandingPhaseAndMinFallTooFast", "MinSpeed",
                    [](json& l)
                    {
                        l["ManualLandingPhase"] = false;
                        l["MinSpeed"] = 2.4; // slowest fall 3.6, collision speed 3.5
                    }},
        BrokenLevel{"UnknownMissionKind", "MannedDescription",
                    [](json& l) { l["MannedDescription"] = "manned"; }},
        BrokenLevel{"NationNegative", "NationIndex", [](json& l) { l["NationIndex"] = -1; }},
        BrokenLevel{"NationPastList", "NationIndex", [](json& l) { l["NationIndex"] = 2; }},
        BrokenLevel{"NationFractional", "NationIndex", [](json& l) { l["NationIndex"] = 0.5; }},
        BrokenLevel{"NationBeyondInt", "NationIndex", [](json& l) { l["NationIndex"] = 3000000000u; }},
        BrokenLevel{"AssetsNegative", "AssetsIndex", [](json& l) { l["AssetsIndex"] = -1; }},
        BrokenLevel{"FlagAsNumber", "IsTransmissionError", [](json& l) { l["IsTransmissionError"] = 1; }},
        BrokenLevel{"TextureEmpty", "PlanetSoil", [](json& l) { l["PlanetSoil"] = ""; }},
        BrokenLevel{"ColorsEmpty", "BackgroundColors",
                    [](json& l) { l["BackgroundColors"] = json::array(); }},
        BrokenLevel{"ColorsNotWholeQuad", "BackgroundColors",
                    [](json& l) {
                        l["BackgroundColors"] = {"#000000", "#000000"};
                    }},
        BrokenLevel{"ColorsMoreQuadsThanLevel0", "BackgroundColors",
                    [](json& l)
                    {
                        l["BackgroundColors"] = {"#000000", "#000000", "#000000",
                                                 "#000000", "#000000", "#000000"};
                        l["BackgroundFactors"] = {0.1, 0.2, 0.3, 0.4};
                    }},
        BrokenLevel{"ColorShort", "BackgroundColors", [](json& l) { l["BackgroundColors"][1] = "#12345"; }},
        BrokenLevel{"ColorNotHex", "BackgroundColors", [](json& l) { l["BackgroundColors"][1] = "#GG0000"; }},
        BrokenLevel{"ColorSigned", "BackgroundColors", [](json& l) { l["BackgroundColors"][1] = "#-10000"; }},
        BrokenLevel{"ColorWithoutHash", "BackgroundColors",
                    [](json& l) { l["BackgroundColors"][1] = "FF0000"; }},
        BrokenLevel{"ColorAsNumber", "BackgroundColors",
                    [](json& l) { l["BackgroundColors"][1] = 0xFF0000; }},
        BrokenLevel{"FactorsOtherCount", "BackgroundFactors",
                    [](json& l) { l["BackgroundFactors"] = {0.5}; }},
        BrokenLevel{"FactorAboveOne", "BackgroundFactors",
                    [](json& l) {
                        l["BackgroundFactors"] = {0.5, 1.5};
                    }},
        BrokenLevel{"FactorNegative", "BackgroundFactors",
                    [](json& l) {
                        l["BackgroundFactors"] = {-0.1, 0.5};
                    }},
        BrokenLevel{"FactorsDescending", "BackgroundFactors",
                    [](json& l) {
                        l["BackgroundFactors"] = {0.75, 0.25};
                    }},
        BrokenLevel{"FactorAsText", "BackgroundFactors",
                    [](json& l) { l["BackgroundFactors"] = {"0.2", 0.5}; }},
        BrokenLevel{"HeightHuge", "LanderHeight", [](json& l) { l["LanderHeight"] = 1e9; }},
        BrokenLevel{"HeightBelowTheField", "LanderHeight", [](json& l) { l["LanderHeight"] = 5; }},
        BrokenLevel{"GravityHuge", "GravityToUse", [](json& l) { l["GravityToUse"] = 1e6; }},
        BrokenLevel{"ThrustHuge", "BaseThrust", [](json& l) { l["BaseThrust"] = 1e30; }},
        BrokenLevel{"MinSpeedTiny", "MinSpeed", [](json& l) { l["MinSpeed"] = 1e-6; }},
        BrokenLevel{"MaxSpeedPastThePhysics", "MaxSpeed", [](json& l) { l["MaxSpeed"] = 1e4; }},
        BrokenLevel{"CollisionSpeedHuge", "CollisionSpeed", [](json& l) { l["CollisionSpeed"] = 1e9; }},
        BrokenLevel{"FreeFallTimeHuge", "FreeFallMinimumTime",
                    [](json& l) { l["FreeFallMinimumTime"] = 1e9; }}),
    [](const testing::TestParamInfo<BrokenLevel>& testInfo) { return testInfo.param.name; });

TEST(LevelSettingsLoader, AcceptsTheEdgesOfEachRule)
{
    json file = ValidFile();
    json& level = file["levels"][1];
    level["MinSpeed"] = 20; // as fast as MaxSpeed
    level["BackgroundFactors"] = {0.0, 0.0};
    level["NationIndex"] = 1.0;
    // A flyby never touches down, so its slowest fall may exceed the collision speed without a landing phase.
    level["MannedDescription"] = "Flyby";
    level["ManualLandingPhase"] = false;
    const game::LevelLoadResult result = Parse(file);
    EXPECT_TRUE(result.ok()) << result.error;
}

struct BrokenFile
{
    const char* name;
    std::string text;
    const char* expected;
};

class LevelSettingsLoaderRefusesFile : public testing::TestWithParam<BrokenFile>
{
};

TEST_P(LevelSettingsLoaderRefusesFile, NamingTheFileAndTheFault)
{
    const game::LevelLoadResult result = game::ParseLevels(GetParam().text, Source);
    EXPECT_FALSE(result.ok());
    EXPECT_PRED_FORMAT2(testing::IsSubstring, std::string(Source) + ": ", result.error);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, GetParam().expected, result.error);
}

/// The valid file's text after one change.
std::string ValidFileWith(const std::function<void(json& file)>& change)
{
    json file = ValidFile();
    change(file);
    return file.dump();
}

/// The valid file's text with the n-th (zero-based) occurrence of `from` replaced, for faults JSON values
/// cannot hold.
std::string ValidTextWith(std::string_view from, std::string_view to, int occurrence = 0)
{
    std::string text = ValidFile().dump();
    std::size_t at = text.find(from);
    for (int i = 0; i < occurrence; ++i)
        at = text.find(from, at + 1);
    return text.replace(at, from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    LevelSettingsLoader, LevelSettingsLoaderRefusesFile,
    testing::Values(
        BrokenFile{"InvalidJson", "{\n  \"levels\": [ }", "invalid JSON: parse error at line 2, column"},
        BrokenFile{"EmptyText", "", "invalid JSON"}, BrokenFile{"TopLevelArray", "[]", "must be an object"},
        BrokenFile{"LevelsMissing", ValidFileWith([](json& f) { f.erase("levels"); }),
                   "\"levels\" is missing"},
        BrokenFile{"LevelsNotArray", ValidFileWith([](json& f) { f["levels"] = json::object(); }),
                   "\"levels\" must be an array"},
        BrokenFile{"ZeroLevels", ValidFileWith([](json& f) { f["levels"] = json::array(); }),
                   "\"levels\" is empty"},
        BrokenFile{"LevelNotObject", ValidFileWith([](json& f) { f["levels"][1] = 7; }),
                   "level 1: must be an object"},
        BrokenFile{"UnknownKey", ValidFileWith([](json& f) { f["nation"] = {"USA"}; }),
                   "unknown key \"nation\""},
        BrokenFile{"NationsEmpty", ValidFileWith([](json& f) { f["nations"] = json::array(); }),
                   "\"nations\" must be a non-empty array of names"},
        BrokenFile{"AssetSetNameEmpty", ValidFileWith([](json& f) { f["assetSets"][0] = ""; }),
                   "\"assetSets\" must be a non-empty array of names"},
        BrokenFile{"NumberTooLargeForADouble",
                   ValidTextWith("\"LanderHeight\":750", "\"LanderHeight\":1e400"),
                   "invalid JSON: number overflow parsing '1e400'"},
        BrokenFile{"DuplicateFieldInALevel",
                   ValidTextWith("{\"AssetsIndex\"", "{\"MinSpeed\":9,\"AssetsIndex\"", 1),
                   "level 1 (\"Second Mission\"): field \"MinSpeed\" is given more than once"},
        BrokenFile{"DuplicateTopLevelKey",
                   ValidTextWith("{\"assetSets\"", "{\"nations\":[\"X\"],\"assetSets\""),
                   "key \"nations\" is given more than once in the top level"},
        BrokenFile{"DuplicateKeyInsideAField",
                   ValidTextWith("\"BackgroundColors\"", "\"X\":{\"a\":1,\"a\":2},\"BackgroundColors\"", 1),
                   "key \"a\" is given more than once in /levels/1/X"}),
    [](const testing::TestParamInfo<BrokenFile>& testInfo) { return testInfo.param.name; });

struct UnreadableFile
{
    const char* name;
    std::function<void(const std::filesystem::path& levelFile)> make;
    const char* problem;
};

class LevelSettingsLoaderUnreadable : public testing::TestWithParam<UnreadableFile>
{
};

TEST_P(LevelSettingsLoaderUnreadable, IsRefusedInOneLineNamingThePathAndTheProblem)
{
    support::TempDirectory folder;
    std::filesystem::create_directories(folder.Path() / "levels");
    GetParam().make(folder.Path() / "levels" / "levels.json");
    engine::LogCapture log;

    const game::LevelLoadResult result = game::LoadLevels(engine::Assets(folder.Path()));

    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.levels.empty());
    EXPECT_PRED_FORMAT2(testing::IsSubstring, "levels/levels.json", result.error);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, folder.Path().string(), result.error);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, GetParam().problem, result.error);
    EXPECT_TRUE(log.Entries().empty()) << "the error is the one line: " << log.Entries().front().text;
}

INSTANTIATE_TEST_SUITE_P(
    LevelSettingsLoader, LevelSettingsLoaderUnreadable,
    testing::Values(UnreadableFile{"Missing", [](const std::filesystem::path&) {}, "is missing"},
                    UnreadableFile{"Folder",
                                   [](const std::filesystem::path& file)
                                   { std::filesystem::create_directory(file); },
                                   "is a folder, not a file"},
                    // A reader that waited for a writer would hang here.
                    UnreadableFile{"Fifo",
                                   [](const std::filesystem::path& file)
                                   { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
                                   "is a FIFO (named pipe), not a regular file"},
                    UnreadableFile{"FarTooLarge",
                                   [](const std::filesystem::path& file)
                                   {
                                       std::ofstream(file) << "{";
                                       std::filesystem::resize_file(file, engine::Assets::MaxTextBytes + 1);
                                   },
                                   "is larger than"}),
    [](const testing::TestParamInfo<UnreadableFile>& testInfo) { return testInfo.param.name; });

} // namespace
