#include "game/tools/ScreenshotSettings.h"

#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace game
{
namespace
{
// Larger pictures than app stores ask for would only be a mistake, and a costly capture.
constexpr long long kMaxSide = 8192;

std::string ReadSize(const nlohmann::json& entry, ScreenshotSettings& size)
{
    if (!entry.is_object())
        return "must be an object with DirectoryName, Width and Height";
    for (const auto& [key, value] : entry.items())
    {
        if (key == "DirectoryName")
        {
            if (!value.is_string() || !IsPlainName(value.get<std::string>()))
                return "field \"DirectoryName\": must be one plain folder name";
            size.DirectoryName = value.get<std::string>();
        }
        else if (key == "Width" || key == "Height")
        {
            if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > kMaxSide)
                return "field \"" + key + "\": must be a whole number of pixels from 1 to 8192";
            (key == "Width" ? size.Width : size.Height) = static_cast<int>(value.get<long long>());
        }
        else
            return "field \"" + key + "\": is not a screenshot setting";
    }
    if (size.DirectoryName.empty() || size.Width == 0 || size.Height == 0)
        return "needs DirectoryName, Width and Height";
    return {};
}
} // namespace

bool IsPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 100)
        return false;
    for (const char c : name)
    {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '_' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

ScreenshotSettingsResult ParseScreenshotSettings(std::string_view jsonText, std::string_view sourceName)
{
    ScreenshotSettingsResult result;
    const std::string source(sourceName);
    const nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("sizes") || !json["sizes"].is_array() ||
        json.size() != 1)
    {
        result.error = source + ": must hold one JSON object {\"sizes\": [...]}";
        return result;
    }
    const nlohmann::json& sizes = json["sizes"];
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        ScreenshotSettings size;
        const std::string why = ReadSize(sizes[i], size);
        if (!why.empty())
        {
            result.sizes.clear();
            result.error = source + ": size " + std::to_string(i) + ": " + why;
            return result;
        }
        result.sizes.push_back(std::move(size));
    }
    return result;
}

ScreenshotSettingsResult LoadScreenshotSettings(const engine::Assets& assets, std::string_view setName)
{
    if (!IsPlainName(setName) || setName.find('.') != std::string_view::npos)
        return {{},
                "screenshot settings '" + std::string(setName) + "': must be a plain name such as " +
                    DefaultScreenshotSet};
    const std::string resource = "screenshots/" + std::string(setName) + ".json";
    const std::optional<std::string> text = assets.LoadText(resource);
    if (!text)
        return {{}, resource + ": cannot be read"};
    return ParseScreenshotSettings(*text, resource);
}

} // namespace game
