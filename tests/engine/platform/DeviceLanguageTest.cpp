#include "engine/platform/DeviceLanguage.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <utility>

using engine::DeviceLanguage;
using engine::LanguageFromLocale;
using support::ScopedEnvironment;

namespace
{

TEST(LanguageFromLocaleTest, MapsLocalesToLanguageNames)
{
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

class DeviceLanguageTest : public testing::Test
{
protected:
    ScopedEnvironment m_All{"LC_ALL", std::nullopt};
    ScopedEnvironment m_Messages{"LC_MESSAGES", std::nullopt};
    ScopedEnvironment m_Lang{"LANG", std::nullopt};
};

TEST_F(DeviceLanguageTest, FirstMeaningfulVariableWins)
{
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(DeviceLanguage(), "German");

    ScopedEnvironment messages("LC_MESSAGES", "pl_PL.UTF-8");
    EXPECT_EQ(DeviceLanguage(), "Polish");

    ScopedEnvironment all("LC_ALL", "zh_TW.UTF-8");
    EXPECT_EQ(DeviceLanguage(), "ChineseTraditional");
}

TEST_F(DeviceLanguageTest, EmptyAndPosixValuesAreSkipped)
{
    ScopedEnvironment all("LC_ALL", "");
    ScopedEnvironment messages("LC_MESSAGES", "C.UTF-8");
    ScopedEnvironment lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(DeviceLanguage(), "French");
}

TEST_F(DeviceLanguageTest, NoLanguageSetIsUnknown)
{
    EXPECT_EQ(DeviceLanguage(), engine::UnknownLanguage);
    ScopedEnvironment lang("LANG", "POSIX");
    EXPECT_EQ(DeviceLanguage(), engine::UnknownLanguage);
}

} // namespace
