#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The language reported for a locale the table does not know, or when none is set.
inline constexpr std::string_view UnknownLanguage = "Unknown";

/// The language a locale names, as an English name: "English", "Polish", "Spanish",
/// "Italian", "German", "French", "Russian", "Portuguese", "Turkish", "Japanese", ...
/// Chinese is "ChineseSimplified" (zh_CN, zh_SG, zh-Hans), "ChineseTraditional" (zh_TW,
/// zh_HK, zh_MO, zh-Hant) or plain "Chinese" when the locale gives neither script nor region.
/// Accepts "pl_PL.UTF-8", "pt-BR", "de_DE@euro" and the like; anything else is UnknownLanguage.
std::string LanguageFromLocale(std::string_view locale);

/// The device's preferred locales as SDL reports them, most preferred first ("pl_PL", "en"); empty where
/// SDL reports none. On Linux and BSD SDL reads them from LANG and LANGUAGE.
std::vector<std::string> PreferredLocales();

/// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set and is not "C" or "POSIX";
/// UnknownLanguage when none is.
std::string LanguageFromEnvironment();

/// The device's language: that of the first preferred locale that is not "C" or "POSIX", else
/// LanguageFromEnvironment.
std::string DeviceLanguage();

} // namespace engine
