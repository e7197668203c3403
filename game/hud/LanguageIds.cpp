#include "game/hud/LanguageIds.h"

#include <cctype>

namespace game
{
namespace
{
// The names engine::DeviceLanguage gives to the languages the game knows.
constexpr std::array<std::pair<std::string_view, Language>, 12> DeviceNames{{
    {"English", Language::English},
    {"Polish", Language::Polish},
    {"Spanish", Language::Spanish},
    {"Italian", Language::Italian},
    {"German", Language::German},
    {"French", Language::French},
    {"Russian", Language::Russian},
    {"Portuguese", Language::Portuguese},
    {"Turkish", Language::Turkish},
    {"ChineseSimplified", Language::ChineseSimplified},
    {"ChineseTraditional", Language::ChineseTraditional},
    {"Chinese", Language::Chinese},
}};
} // namespace

Language LanguageFromId(std::string_view id)
{
    std::string lower(id);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [known, language] : LanguageIds)
    {
        if (lower == known)
            return language;
    }
    return Language::Unknown;
}

std::string KnownLanguageIds()
{
    std::string list;
    for (const auto& [id, language] : LanguageIds)
    {
        if (!list.empty())
            list += ", ";
        list += id;
    }
    return list;
}

Language LanguageFromDeviceName(std::string_view name)
{
    for (const auto& [deviceName, language] : DeviceNames)
    {
        if (name == deviceName)
            return language;
    }
    return Language::Unknown;
}

Language FirstKnownDeviceLanguage(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        const Language language = LanguageFromDeviceName(name);
        if (language != Language::Unknown)
            return language;
    }
    return Language::Unknown;
}

} // namespace game
