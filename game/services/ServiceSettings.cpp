#include "game/services/ServiceSettings.h"

#include "engine/net/WebUrl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace game
{
namespace
{
constexpr const char* kSettingsName = "services.json";

struct UrlSource
{
    const char* jsonKey;
    const char* environmentVariable;
    const char* flag;
    std::string ServiceSettings::*field;
    std::optional<std::string> ServiceUrlOverrides::*override;
};

constexpr UrlSource kUrlSources[] = {
    {"remoteConfigUrl", "SOFTLAND_REMOTE_CONFIG_URL", "--remote-config", &ServiceSettings::remoteConfigUrl,
     &ServiceUrlOverrides::remoteConfigUrl},
    {"analyticsUrl", "SOFTLAND_ANALYTICS_URL", "--analytics", &ServiceSettings::analyticsUrl,
     &ServiceUrlOverrides::analyticsUrl},
    {"socialUrl", "SOFTLAND_SOCIAL_URL", "--social", &ServiceSettings::socialUrl,
     &ServiceUrlOverrides::socialUrl},
    {"adsUrl", "SOFTLAND_ADS_URL", "--ads", &ServiceSettings::adsUrl, &ServiceUrlOverrides::adsUrl},
};

bool HasWebScheme(std::string_view url)
{
    const auto startsWith = [url](std::string_view scheme)
    {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return startsWith("http://") || startsWith("https://");
}

std::string ReadFile(ServiceSettings& settings, const nlohmann::json& json)
{
    const std::string where = std::string("assets/") + kSettingsName;
    if (!json.is_object())
        return where + " must hold one JSON object";
    for (const UrlSource& source : kUrlSources)
        if (json.contains(source.jsonKey))
        {
            const nlohmann::json& value = json[source.jsonKey];
            if (!value.is_string())
                return where + ": \"" + source.jsonKey + "\" must be a text";
            settings.*source.field = value.get<std::string>();
        }
    if (json.contains("analyticsSiteId"))
    {
        const nlohmann::json& value = json["analyticsSiteId"];
        if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000000000)
            return where + ": \"analyticsSiteId\" must be a whole number from 1";
        settings.analyticsSiteId = value.get<int>();
    }
    if (json.contains("socialAppId"))
    {
        const nlohmann::json& value = json["socialAppId"];
        if (!value.is_string() || value.get<std::string>().empty())
            return where + ": \"socialAppId\" must be a text that is not empty";
        settings.socialAppId = value.get<std::string>();
    }
    return {};
}
} // namespace

bool IsAcceptedServiceUrl(std::string_view url)
{
    // Without the HTTP library no request goes out anyway, and each then says why.
    if (!engine::IsWebUrlParserAvailable())
        return HasWebScheme(url);
    return engine::ParseWebUrl(url).has_value();
}

ServiceSettingsResult ResolveServiceSettings(const engine::Assets& assets,
                                             const ServiceUrlOverrides& overrides)
{
    ServiceSettingsResult result;
    // An installation without the file simply has no services configured.
    if (std::filesystem::exists(assets.Root() / kSettingsName))
    {
        const std::optional<std::string> text = assets.LoadText(kSettingsName);
        const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false)
                                         : nlohmann::json(nlohmann::json::value_t::discarded);
        if (json.is_discarded())
            result.error = std::string("assets/") + kSettingsName + " is not valid JSON";
        else
            result.error = ReadFile(result.settings, json);
        if (!result.error.empty())
            return result;
    }

    for (const UrlSource& source : kUrlSources)
    {
        std::string origin = std::string("\"") + source.jsonKey + "\" of assets/" + kSettingsName;
        if (const char* value = std::getenv(source.environmentVariable))
        {
            result.settings.*source.field = value;
            origin = source.environmentVariable;
        }
        if (const std::optional<std::string>& given = overrides.*source.override)
        {
            result.settings.*source.field = *given;
            origin = source.flag;
        }
        const std::string& url = result.settings.*source.field;
        if (!url.empty() && !IsAcceptedServiceUrl(url))
        {
            result.error = origin + " needs an http:// or https:// URL, not '" + url + "'";
            return result;
        }
    }
    return result;
}

} // namespace game
