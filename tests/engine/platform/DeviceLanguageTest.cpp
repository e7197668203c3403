/*
 * Checks how a locale string becomes a language name and which source of locales decides.
 * LanguageFromLocale maps one string, LanguageFromEnvironment picks the first usable variable, and
 * DeviceLanguage asks for the preferred locales before it falls back to the environment.
 */
#include "engine/platform/DeviceLanguage.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::DeviceLanguage;
using engine::LanguageFromEnvironment;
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

TEST_F(DeviceLanguageTest, FirstMeaningfulVariableWins)
{
    // The guards add up through the test. Each new variable outranks those already set, which
    // gives the order LC_ALL, LC_MESSAGES, LANG.
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(LanguageFromEnvironment(), "German");

    ScopedEnvironment messages("LC_MESSAGES", "pl_PL.UTF-8");
    EXPECT_EQ(LanguageFromEnvironment(), "Polish");

    ScopedEnvironment all("LC_ALL", "zh_TW.UTF-8");
    EXPECT_EQ(LanguageFromEnvironment(), "ChineseTraditional");
}

TEST_F(DeviceLanguageTest, EmptyAndPosixValuesAreSkipped)
{
    ScopedEnvironment all("LC_ALL", "");
    // "C" is skipped even with a codeset attached, so the search goes on to LANG.
    ScopedEnvironment messages("LC_MESSAGES", "C.UTF-8");
    ScopedEnvironment lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(LanguageFromEnvironment(), "French");
}

// SDL reads the preferred locales from LANG and LANGUAGE on this platform; LC_ALL and LC_MESSAGES count
// only where it reports none.
TEST_F(DeviceLanguageTest, ThePreferredLocaleComesFirstAndTheEnvironmentAfter)
{
    {
        ScopedEnvironment lang("LANG", "pl_PL.UTF-8");
        // Names German first, yet LANG still comes before it in the list.
        ScopedEnvironment language("LANGUAGE", "de_DE:en");
        const std::vector<std::string> locales = engine::PreferredLocales();
        ASSERT_FALSE(locales.empty());
        // The codeset is already cut off: pl_PL.UTF-8 is reported as pl_PL.
        EXPECT_EQ(locales.front(), "pl_PL");
        EXPECT_EQ(DeviceLanguage(), "Polish");
    }
    {
        // LANG and LANGUAGE are unset again here, because the guards of the block above are gone.
        ScopedEnvironment all("LC_ALL", "ru_RU.UTF-8");
        EXPECT_EQ(DeviceLanguage(), "Russian") << "no preferred locale reported";
    }
    {
        ScopedEnvironment lang("LANG", "C.UTF-8");
        ScopedEnvironment messages("LC_MESSAGES", "tr_TR.UTF-8");
        EXPECT_EQ(DeviceLanguage(), "Turkish") << "a C locale names no language";
    }
}

TEST_F(DeviceLanguageTest, NoLanguageSetIsUnknown)
{
    // Nothing set and a POSIX locale must give the same answer, so callers have one value to test
    // for.
    EXPECT_EQ(DeviceLanguage(), engine::UnknownLanguage);
    ScopedEnvironment lang("LANG", "POSIX");
    EXPECT_EQ(DeviceLanguage(), engine::UnknownLanguage);
}

} // namespace
