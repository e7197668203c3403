#include "game/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using game::LaunchOptions;
using Mode = game::LaunchOptions::Mode;

struct GoodCase
{
    std::vector<std::string> arguments;
    std::function<void(const LaunchOptions&)> check;
};

TEST(LaunchOptionsTest, GoodArgumentListsSetWhatTheyName)
{
    const std::vector<GoodCase> cases{
        {{},
         [](const LaunchOptions& o)
         {
             EXPECT_EQ(o.mode, Mode::Window);
             EXPECT_EQ(o.seed, 1u);
             EXPECT_DOUBLE_EQ(o.frameSeconds, 1.0 / 60.0);
             EXPECT_DOUBLE_EQ(o.maxSeconds, 600.0);
             EXPECT_FALSE(o.maxSecondsGiven);
             EXPECT_FALSE(o.autopilot);
             EXPECT_FALSE(o.frameStats);
             EXPECT_FALSE(o.dataDirectory || o.assetsDirectory || o.scriptPath || o.tuningPath || o.language);
         }},
        {{"--headless", "--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--frame-time", "0.02",
          "--max-seconds", "12.5", "--script", "-", "--autopilot", "--tuning", "t.json", "--assets", "a"},
         [](const LaunchOptions& o)
         {
             EXPECT_EQ(o.mode, Mode::Headless);
             EXPECT_EQ(o.dataDirectory, "/tmp/d");
             EXPECT_EQ(o.seed, 18446744073709551615u);
             EXPECT_DOUBLE_EQ(o.frameSeconds, 0.02);
             EXPECT_DOUBLE_EQ(o.maxSeconds, 12.5);
             EXPECT_TRUE(o.maxSecondsGiven);
             EXPECT_EQ(o.scriptPath, "-");
             EXPECT_TRUE(o.autopilot);
             EXPECT_EQ(o.tuningPath, "t.json");
             EXPECT_EQ(o.assetsDirectory, "a");
         }},
        {{"--demo", "--demo"}, [](const LaunchOptions& o) { EXPECT_EQ(o.mode, Mode::Demo); }},
        {{"--autopilot", "--headless"},
         [](const LaunchOptions& o)
         {
             EXPECT_TRUE(o.autopilot);
             EXPECT_EQ(o.autopilotSkill, game::AutopilotSkill::Expert) << "a following flag is not a skill";
             EXPECT_EQ(o.mode, Mode::Headless);
         }},
        {{"--autopilot", "novice", "--seed", "7"},
         [](const LaunchOptions& o)
         {
             EXPECT_TRUE(o.autopilot);
             EXPECT_EQ(o.autopilotSkill, game::AutopilotSkill::Novice);
             EXPECT_EQ(o.seed, 7u);
         }},
        {{"--autopilot", "novice", "--autopilot", "expert"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.autopilotSkill, game::AutopilotSkill::Expert); }},
        {{"--autopilot", "tapper"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.autopilotSkill, game::AutopilotSkill::Tapper); }},
        {{"--autopilot", "none"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.autopilotSkill, game::AutopilotSkill::None); }},
        {{"--frame-time", "1", "--max-seconds", "1e-3"},
         [](const LaunchOptions& o)
         {
             EXPECT_DOUBLE_EQ(o.frameSeconds, 1.0);
             EXPECT_DOUBLE_EQ(o.maxSeconds, 0.001);
         }},
        {{"--frame-time", "0.0001"},
         [](const LaunchOptions& o) { EXPECT_DOUBLE_EQ(o.frameSeconds, 0.0001); }},
        {{"--frame-stats", "--size", "1080x1920"},
         [](const LaunchOptions& o)
         {
             EXPECT_TRUE(o.frameStats);
             EXPECT_EQ(o.windowWidth, 1080);
         }},
        {{"--seed", "3", "--seed", "4"}, [](const LaunchOptions& o) { EXPECT_EQ(o.seed, 4u); }},
        {{"--screenshots", "--size", "270x480"},
         [](const LaunchOptions& o)
         {
             EXPECT_EQ(o.screenshotSet, "AppStores") << "a following flag is not the set's name";
             EXPECT_EQ(o.windowWidth, 270);
         }},
        {{"--screenshots", "Tablet", "--screenshots-dir", "/tmp/s"},
         [](const LaunchOptions& o)
         {
             EXPECT_EQ(o.screenshotSet, "Tablet");
             EXPECT_EQ(o.screenshotsDirectory, "/tmp/s");
         }},
        {{"--language", "zhtc"},
         [](const LaunchOptions& o) { EXPECT_EQ(o.language, game::Language::ChineseTraditional); }},
        {{"--language", "PL"}, [](const LaunchOptions& o) { EXPECT_EQ(o.language, game::Language::Polish); }},
        // Service URLs are checked with the service settings; an empty one switches its service off.
        {{"--remote-config", "https://cdn/t.json", "--analytics", "http://a/matomo.php", "--social", "",
          "--ads", "https://ads/"},
         [](const LaunchOptions& o)
         {
             EXPECT_EQ(o.serviceUrls.remoteConfigUrl, "https://cdn/t.json");
             EXPECT_EQ(o.serviceUrls.analyticsUrl, "http://a/matomo.php");
             EXPECT_EQ(o.serviceUrls.socialUrl, "");
             EXPECT_EQ(o.serviceUrls.adsUrl, "https://ads/");
         }},
        // Help wins wherever it stands, so that `softland --headless --help` explains instead of running.
        {{"--headless", "--help"}, [](const LaunchOptions& o) { EXPECT_EQ(o.mode, Mode::Help); }},
        {{"-h", "--demo"}, [](const LaunchOptions& o) { EXPECT_EQ(o.mode, Mode::Help); }},
        {{"--events"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.printEvents); }},
    };
    for (const GoodCase& c : cases)
    {
        const game::LaunchOptionsResult result = game::ParseLaunchOptions(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ASSERT_EQ(result.error, "");
        c.check(result.options);
    }
}

TEST(LaunchOptionsTest, BadArgumentListsAreRefusedNamingTheArgument)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--fly"}, "unknown argument '--fly'"},
        {{"headless"}, "unknown argument 'headless'"},
        {{"--headless", "--demo"}, "--demo cannot be combined"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a file or folder name"},
        {{"--tuning", ""}, "--tuning needs a file or folder name"},
        {{"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--frame-time", "0"}, "--frame-time needs seconds from 0.0001 to 1"},
        {{"--frame-time", "1.5"}, "--frame-time needs seconds from 0.0001 to 1"},
        // So short that the run's clock would stop growing and the run would never end.
        {{"--frame-time", "1e-17"}, "--frame-time needs seconds from 0.0001 to 1, not '1e-17'"},
        {{"--frame-time", "0.00009"}, "--frame-time needs seconds from 0.0001 to 1"},
        {{"--frame-time", "1/60"}, "not '1/60'"},
        {{"--max-seconds", "-5"}, "--max-seconds needs a positive number"},
        {{"--max-seconds", "inf"}, "--max-seconds needs a positive number"},
        {{"--max-seconds", "nan"}, "--max-seconds needs a positive number"},
        {{"--max-seconds", "10s"}, "not '10s'"},
        {{"--screenshots", "--capture", "a.png"}, "--screenshots needs the window alone"},
        {{"--demo", "--screenshots"}, "--screenshots needs the window alone"},
        {{"--screenshots-dir", "/tmp/s"}, "--screenshots-dir needs --screenshots"},
        {{"--screenshots", "--screenshots-dir", ""}, "--screenshots-dir needs a file or folder name"},
        {{"--language", "ja"},
         "--language needs one of en, pl, es, it, de, fr, ru, pt, tr, zh, zhtc, not 'ja'"},
        {{"--language", " pl"}, "not ' pl'"},
        {{"--language", ""}, "--language needs one of"},
        {{"--language"}, "--language needs a value"},
        {{"--autopilot", "pro"}, "--autopilot takes none, tapper, novice or expert, not 'pro'"},
        {{"--autopilot", "Novice"}, "not 'Novice'"},
        {{"--headless", "--events"}, "--events is for the window"},
        // An error is not hidden behind a help request.
        {{"--help", "--seed", "x"}, "--seed needs a whole number"},
    };
    for (const auto& [arguments, expected] : cases)
    {
        const game::LaunchOptionsResult result = game::ParseLaunchOptions(arguments);
        EXPECT_NE(result.error.find(expected), std::string::npos)
            << testing::PrintToString(arguments) << " gave: " << result.error;
    }
}

} // namespace
