#pragma once

#include "game/hud/Language.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game
{

/// The ids that name the columns of the translation table, in the table's order of columns.
inline constexpr std::array<std::pair<std::string_view, Language>, 11> LanguageIds{{
    {"en", Language::English},
    {"pl", Language::Polish},
    {"es", Language::Spanish},
    {"it", Language::Italian},
    {"de", Language::German},
    {"fr", Language::French},
    {"ru", Language::Russian},
    {"pt", Language::Portuguese},
    {"tr", Language::Turkish},
    {"zh", Language::ChineseSimplified},
    {"zhtc", Language::ChineseTraditional},
}};

/// The language of an id, compared in lower case ("PL" is Polish); Unknown for any other id.
Language LanguageFromId(std::string_view id);

/// The known ids for a message: "en, pl, es, ...".
std::string KnownLanguageIds();

/// The language of a name that engine::DeviceLanguage reports ("Polish", "ChineseTraditional"); Unknown
/// for a language the game has no value for.
Language LanguageFromDeviceName(std::string_view name);

/// The first of the device's languages (engine::DeviceLanguages, most wanted first) that the game has;
/// Unknown when it has none of them.
Language FirstKnownDeviceLanguage(const std::vector<std::string>& names);

} // namespace game
