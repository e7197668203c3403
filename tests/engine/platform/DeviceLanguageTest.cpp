#include "engine/platform/DeviceLanguage.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using engine::DeviceLanguages;
using engine::LanguageFromLocale;
using support::ScopedEnvironment;

namespace
{

TEST(LanguageFromLocaleTest, MapsLocalesToLanguageNames)
{
    // The codeset after "." and the modifier after "@" are ignored, "_" and "-" both separate, and
    // case does not matter. The region counts just for Chinese, where a script wins over it:
    // zh-Hant-CN is traditional although zh_CN is simplified.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"pl_PL.UTF-8", "Polish"},
        {"es_ES", "Spanish"},
        {"it_IT@euro", "Italian"},
        {"de_DE.UTF-8@euro", "German"},
        {"fr", "French"},
        {"ru_RU.KOI8-R", "Russian"},
        {"pt-BR", "Portuguese"},
        {"TR_tr", "Turkish"},
        {"ja_JP.UTF-8", "Japanese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"zh.UTF-8", "Chinese"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
    };
    for (const auto& [locale, language] : cases)
    {
        EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
    }
}

// Every variable that the device's language is read from, unset for the test.
class DeviceLanguageTest : public testing::Test
{
protected:
    ScopedEnvironment m_All{"LC_ALL", std::nullopt};
    ScopedEnvironment m_Messages{"LC_MESSAGES", std::nullopt};
    ScopedEnvironment m_Lang{"LANG", std::nullopt};
    ScopedEnvironment m_Language{"LANGUAGE", std::nullopt};
};

struct EnvironmentCase
{
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
    std::vector<std::string> expected;
};

std::optional<std::string> Value(const char* value)
{
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

TEST_F(DeviceLanguageTest, TheEnvironmentIsReadAsTheCLibraryAndGettextReadIt)
{
    const EnvironmentCase cases[] = {
        // LC_ALL, then LC_MESSAGES, then LANG.
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, {"German"}},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", nullptr, {"English"}},
        {"fr_FR.UTF-8", nullptr, "en_US.UTF-8", nullptr, {"French"}},
        {"zh_TW.UTF-8", "pl_PL.UTF-8", "de_DE.UTF-8", nullptr, {"ChineseTraditional"}},
        // An empty variable counts as unset.
        {"", "", "fr_FR.UTF-8", nullptr, {"French"}},
        // A C locale shows the texts as written, whatever comes after it.
        {nullptr, "C.UTF-8", "fr_FR.UTF-8", nullptr, {}},
        {"POSIX", nullptr, "fr_FR.UTF-8", "de:fr", {}},
        {nullptr, "tr_TR.UTF-8", "C.UTF-8", nullptr, {"Turkish"}},
        // LANGUAGE's list comes before the locale, in its order, empty entries skipped.
        {nullptr, nullptr, "en_US.UTF-8", "ja:pt_BR::de", {"Japanese", "Portuguese", "German"}},
        {"ru_RU.UTF-8", nullptr, nullptr, "", {"Russian"}},
    };
    for (const EnvironmentCase& c : cases)
    {
        ScopedEnvironment all("LC_ALL", Value(c.all));
        ScopedEnvironment messages("LC_MESSAGES", Value(c.messages));
        ScopedEnvironment lang("LANG", Value(c.lang));
        ScopedEnvironment language("LANGUAGE", Value(c.language));
        const auto languages = engine::LanguagesFromEnvironment();
        ASSERT_TRUE(languages.has_value());
        EXPECT_EQ(*languages, c.expected)
            << "LC_ALL=" << Value(c.all).value_or("-") << " LC_MESSAGES=" << Value(c.messages).value_or("-")
            << " LANG=" << Value(c.lang).value_or("-") << " LANGUAGE=" << Value(c.language).value_or("-");
        EXPECT_EQ(DeviceLanguages(), c.expected);
    }
}

// SDL's preferred locales stand in only where no locale variable is set (on other platforms they are the
// system's setting; on this one SDL reads them from LANG and LANGUAGE).
TEST_F(DeviceLanguageTest, ThePreferredLocalesCountOnlyWithoutALocaleVariable)
{
    EXPECT_FALSE(engine::LanguagesFromEnvironment().has_value());
    EXPECT_TRUE(DeviceLanguages().empty());

    ScopedEnvironment language("LANGUAGE", "pl_PL:de");
    ASSERT_FALSE(engine::PreferredLocales().empty());
    EXPECT_EQ(DeviceLanguages(), (std::vector<std::string>{"Polish", "German"}));
}

} // namespace
