#include "game/loading/LoaderSettings.h"

#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace game
{
namespace
{
std::string Fault(std::string_view sourceName, std::string_view field, std::string_view why)
{
    std::string text(sourceName);
    if (!field.empty())
        text += ": field \"" + std::string(field) + "\"";
    return text + ": " + std::string(why);
}

// A build index is a whole number that names a scene; negative ones never do.
std::string ReadSceneIndex(const nlohmann::json& value, int& out)
{
    if (!value.is_number_integer())
        return "must be a whole number";
    const long long index = value.get<long long>();
    if (index < 0 || index > 1'000'000)
        return "must be a scene's build index (0 or more)";
    out = static_cast<int>(index);
    return {};
}

std::string ReadSeconds(const nlohmann::json& value, float& out)
{
    if (!value.is_number())
        return "must be a number of seconds";
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 3600.0)
        return "must be between 0 and 3600 seconds";
    out = static_cast<float>(seconds);
    return {};
}
} // namespace

LoaderSettingsResult ParseLoaderSettings(std::string_view jsonText, std::string_view sourceName)
{
    LoaderSettingsResult result;
    const nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        result.error = Fault(sourceName, "", "must hold one JSON object of settings");
        return result;
    }
    LoaderSettings settings;
    for (const auto& [key, value] : json.items())
    {
        std::string why;
        if (key == "LateLoaderSceneIndex")
            why = ReadSceneIndex(value, settings.LateLoaderSceneIndex);
        else if (key == "MainSceneIndex")
            why = ReadSceneIndex(value, settings.MainSceneIndex);
        else if (key == "MaximumLateLoaderTime")
            why = ReadSeconds(value, settings.MaximumLateLoaderTime);
        else
            why = "is not a loader setting";
        if (!why.empty())
        {
            result.error = Fault(sourceName, key, why);
            return result;
        }
    }
    result.settings = std::make_shared<const LoaderSettings>(settings);
    return result;
}

LoaderSettingsResult LoadLoaderSettings(const engine::Assets& assets, std::string_view resourceName)
{
    const std::optional<std::string> text = assets.LoadText(resourceName);
    if (!text)
        return {nullptr, std::string(resourceName) + ": cannot be read"};
    return ParseLoaderSettings(*text, resourceName);
}

} // namespace game
