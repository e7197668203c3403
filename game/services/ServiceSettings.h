#pragma once

#include "engine/platform/Assets.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{

/// Where the online services live. An empty URL leaves that service unconfigured: its provider is not
/// attached and its dependency check says so.
struct ServiceSettings
{
    /// The tuning document (one JSON object of keys and values), fetched with GET.
    std::string remoteConfigUrl;
    /// The analytics tracking endpoint (".../matomo.php").
    std::string analyticsUrl;
    /// The site the analytics hits are counted for.
    int analyticsSiteId = 1;
    /// Where the social network's app activations go.
    std::string socialUrl;
    /// The app's name at the social network.
    std::string socialAppId = "softland";
    /// The base of the ad unit documents.
    std::string adsUrl;
};

/// URLs given on the command line; each wins over its environment variable and the settings file.
struct ServiceUrlOverrides
{
    std::optional<std::string> remoteConfigUrl;
    std::optional<std::string> analyticsUrl;
    std::optional<std::string> socialUrl;
    std::optional<std::string> adsUrl;
};

/// The settings, or why they could not be read (error is then not empty).
struct ServiceSettingsResult
{
    ServiceSettings settings;
    std::string error;
};

/// Whether a service URL may be used: an http or https URL (scheme in any case) with a host, that the
/// HTTP library's URL parser accepts.
bool IsAcceptedServiceUrl(std::string_view url);

/// "services.json" of the assets (missing: nothing configured), then the environment variables
/// SOFTLAND_REMOTE_CONFIG_URL, SOFTLAND_ANALYTICS_URL, SOFTLAND_SOCIAL_URL and SOFTLAND_ADS_URL, then the
/// overrides; a set but empty value unconfigures the service. Any URL that is not http or https is an
/// error naming where it came from.
ServiceSettingsResult ResolveServiceSettings(const engine::Assets& assets,
                                             const ServiceUrlOverrides& overrides);

} // namespace game
