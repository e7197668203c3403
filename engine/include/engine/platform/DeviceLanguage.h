#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The language named for a locale the table does not know.
inline constexpr std::string_view UnknownLanguage = "Unknown";

/// The language a locale names, as an English name: "English", "Polish", "Spanish",
/// "Italian", "German", "French", "Russian", "Portuguese", "Turkish", "Japanese", ...
/// Chinese is "ChineseSimplified" (zh_CN, zh_SG, zh-Hans), "ChineseTraditional" (zh_TW,
/// zh_HK, zh_MO, zh-Hant) or plain "Chinese" when the locale gives neither script nor region.
/// Accepts "pl_PL.UTF-8", "pt-BR", "de_DE@euro" and the like; anything else is UnknownLanguage.
std::string LanguageFromLocale(std::string_view locale);

/// The device's preferred locales as SDL reports them, most preferred first ("pl_PL", "en"); empty where
/// SDL reports none.
std::vector<std::string> PreferredLocales();

/// The languages the environment asks for, most wanted first, read as the C library and gettext read
/// them: the messages locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; a
/// "C" or "POSIX" locale asks for no language (the texts as written); any other locale gives way to the
/// colon-separated list in LANGUAGE when that is set, else names one language. None when none of the
/// three locale variables is set, so the platform's own setting can be asked instead.
std::optional<std::vector<std::string>> LanguagesFromEnvironment();

/// The device's languages, most wanted first: LanguagesFromEnvironment, else the languages of
/// PreferredLocales. A caller takes the first it has texts for.
std::vector<std::string> DeviceLanguages();

} // namespace engine
