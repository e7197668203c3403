#include "engine/platform/DeviceLanguage.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

// ISO 639-1 codes of the languages a device may report; Chinese is handled apart.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> LanguageNames{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},  {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},    {"hi", "Hindi"},      {"hr", "Croatian"},  {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sv", "Swedish"},    {"tr", "Turkish"},   {"uk", "Ukrainian"},
}};

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// "zh_Hant_TW.UTF-8@mod" -> {"zh", "hant", "tw"}: codeset and modifier dropped, lower case.
std::vector<std::string> Subtags(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> tags;
    while (!locale.empty())
    {
        const std::size_t end = locale.find_first_of("_-");
        tags.push_back(Lowercase(locale.substr(0, end)));
        locale = end == std::string_view::npos ? std::string_view() : locale.substr(end + 1);
    }
    return tags;
}

std::string ChineseVariant(const std::vector<std::string>& tags)
{
    for (std::size_t i = 1; i < tags.size(); ++i)
    {
        const std::string& tag = tags[i];
        if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my")
        {
            return "ChineseSimplified";
        }
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo")
        {
            return "ChineseTraditional";
        }
    }
    return "Chinese";
}

bool NamesNoLanguage(std::string_view locale)
{
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

} // namespace

std::string LanguageFromLocale(std::string_view locale)
{
    const std::vector<std::string> tags = Subtags(locale);
    if (tags.empty())
    {
        return std::string(UnknownLanguage);
    }
    const std::string& code = tags.front();
    if (code == "zh")
    {
        return ChineseVariant(tags);
    }
    for (const auto& [isoCode, name] : LanguageNames)
    {
        if (code == isoCode)
        {
            return std::string(name);
        }
    }
    return std::string(UnknownLanguage);
}

std::vector<std::string> PreferredLocales()
{
    std::vector<std::string> locales;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    SDL_Locale* reported = SDL_GetPreferredLocales();
    if (!reported)
        return locales;
    for (const SDL_Locale* locale = reported; locale->language != nullptr; ++locale)
    {
        std::string name = locale->language;
        if (locale->country != nullptr)
            name += std::string("_") + locale->country;
        locales.push_back(std::move(name));
    }
    SDL_free(reported);
#endif
    return locales;
}

std::optional<std::vector<std::string>> LanguagesFromEnvironment()
{
    const char* locale = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
        {
            locale = value;
            break;
        }
    }
    if (locale == nullptr)
        return std::nullopt;
    std::vector<std::string> languages;
    if (NamesNoLanguage(locale))
        return languages;
    const char* list = std::getenv("LANGUAGE");
    if (list == nullptr || *list == '\0')
    {
        languages.push_back(LanguageFromLocale(locale));
        return languages;
    }
    std::string_view rest(list);
    while (!rest.empty())
    {
        const std::size_t end = rest.find(':');
        const std::string_view entry = rest.substr(0, end);
        if (!entry.empty())
            languages.push_back(LanguageFromLocale(entry));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return languages;
}

std::vector<std::string> DeviceLanguages()
{
    if (std::optional<std::vector<std::string>> languages = LanguagesFromEnvironment())
        return *std::move(languages);
    std::vector<std::string> languages;
    for (const std::string& locale : PreferredLocales())
    {
        if (!NamesNoLanguage(locale))
            languages.push_back(LanguageFromLocale(locale));
    }
    return languages;
}

} // namespace engine
