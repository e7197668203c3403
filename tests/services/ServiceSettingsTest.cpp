#include "game/services/ServiceSettings.h"

#include "support/ScopedEnvironment.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace
{
using game::ResolveServiceSettings;

struct Source
{
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> environment;
    std::optional<std::string> flag;
    std::string expectedUrl;
    std::string expectedErrorStart;
};

class ServiceSettingsSources : public testing::TestWithParam<Source>
{
};

TEST_P(ServiceSettingsSources, FlagBeatsEnvironmentBeatsFileAndOnlyHttpIsAccepted)
{
    const Source& source = GetParam();
    support::TempDirectory assets;
    if (source.file)
        std::ofstream(assets.Path() / "services.json") << "{\"remoteConfigUrl\": \"" << *source.file << "\"}";
    const support::ScopedEnvironment environment("SOFTLAND_REMOTE_CONFIG_URL", source.environment);
    game::ServiceUrlOverrides overrides;
    overrides.remoteConfigUrl = source.flag;

    const game::ServiceSettingsResult result =
        ResolveServiceSettings(engine::Assets(assets.Path()), overrides);
    if (source.expectedErrorStart.empty())
    {
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.settings.remoteConfigUrl, source.expectedUrl);
    }
    else
        EXPECT_EQ(result.error.rfind(source.expectedErrorStart, 0), 0u) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServiceSettingsSources,
    testing::Values(
        Source{"NothingAnywhere", std::nullopt, std::nullopt, std::nullopt, "", ""},
        Source{"File", "https://cdn.example/t.json", std::nullopt, std::nullopt, "https://cdn.example/t.json",
               ""},
        Source{"EnvironmentOverFile", "https://a/t", "http://b/t", std::nullopt, "http://b/t", ""},
        Source{"FlagOverEnvironment", "https://a/t", "http://b/t", "http://c/t", "http://c/t", ""},
        Source{"EmptyFlagSwitchesOff", "https://a/t", std::nullopt, "", "", ""},
        Source{"EmptyEnvironmentSwitchesOff", "https://a/t", "", std::nullopt, "", ""},
        Source{"FileScheme", std::nullopt, std::nullopt, "file:///etc/passwd", "", "--remote-config needs"},
        Source{"NoHost", std::nullopt, "https:///x", std::nullopt, "", "SOFTLAND_REMOTE_CONFIG_URL needs"},
        Source{"BadFileUrl", "ftp://a/t", std::nullopt, std::nullopt, "",
               "\"remoteConfigUrl\" of assets/services.json"},
        Source{"BadFileUrlOverridden", "ftp://a/t", std::nullopt, "https://a/t", "https://a/t", ""},
        Source{"SchemeInCapitals", std::nullopt, std::nullopt, "HTTP://cdn.example/t", "HTTP://cdn.example/t",
               ""},
        Source{"SpaceInHost", std::nullopt, std::nullopt, "http://cdn example/t", "",
               "--remote-config needs"},
        Source{"PortOutOfRange", std::nullopt, std::nullopt, "http://cdn.example:99999/t", "",
               "--remote-config needs"},
        Source{"UnclosedAddress", std::nullopt, std::nullopt, "http://[::1/t", "", "--remote-config needs"},
        Source{"BackslashForSlashes", std::nullopt, std::nullopt, "http:\\\\cdn.example/t", "",
               "--remote-config needs"}),
    [](const testing::TestParamInfo<Source>& row) { return row.param.name; });

TEST(ServiceSettingsTest, ADamagedFileIsAnErrorNamingIt)
{
    for (const char* junk :
         {"{", "[]", "{\"analyticsUrl\": 3}", "{\"analyticsSiteId\": 0}", "{\"socialAppId\": \"\"}"})
    {
        support::TempDirectory assets;
        std::ofstream(assets.Path() / "services.json") << junk;
        const game::ServiceSettingsResult result = ResolveServiceSettings(engine::Assets(assets.Path()), {});
        EXPECT_NE(result.error.find("assets/services.json"), std::string::npos)
            << junk << ": " << result.error;
    }
}

TEST(ServiceSettingsTest, TheShippedFileConfiguresNoServer)
{
    const support::ScopedEnvironment remote("SOFTLAND_REMOTE_CONFIG_URL", std::nullopt);
    const support::ScopedEnvironment analytics("SOFTLAND_ANALYTICS_URL", std::nullopt);
    const support::ScopedEnvironment social("SOFTLAND_SOCIAL_URL", std::nullopt);
    const support::ScopedEnvironment ads("SOFTLAND_ADS_URL", std::nullopt);
    const game::ServiceSettingsResult result =
        ResolveServiceSettings(engine::Assets(SOFTLAND_SOURCE_ASSETS), {});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.settings.remoteConfigUrl, "");
    EXPECT_EQ(result.settings.analyticsUrl, "");
    EXPECT_EQ(result.settings.socialUrl, "");
    EXPECT_EQ(result.settings.adsUrl, "");
}

} // namespace
