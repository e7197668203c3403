// The translation table's rules: how the resource's header and rows become one table per language, and
// which language Translate answers in.
#include "game/hud/TranslationManager.h"

#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "game/hud/LanguageIds.h"
#include "support/HeadlessRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using engine::LogLevel;
using game::Language;
using game::TranslationManager;

/// An engine whose assets folder holds the given "Translations" text (none when empty), with a scene that
/// carries a translation manager told the given device language.
class TranslationWorld
{
public:
    TranslationWorld(std::optional<std::string> table, Language device)
    {
        const std::filesystem::path assets = m_Folder.Path() / "assets";
        std::filesystem::create_directories(assets / "text");
        if (table)
            std::ofstream(assets / "text" / "Translations.txt", std::ios::binary) << *table;
        m_Engine = std::make_unique<engine::Engine>(engine::EngineConfig{m_Folder.Path() / "data", assets});
        m_Runner = std::make_unique<engine::HeadlessRunner>(*m_Engine);
        // Each load's object has a name of its own, so a test can tell the copies apart.
        m_Engine->RegisterScene(0, "Main",
                                [device, loads = std::make_shared<int>(0)](engine::Engine& engine)
                                {
                                    engine.CreateObject("Translations " + std::to_string(++*loads))
                                        .AddComponent<TranslationManager>()
                                        .ReportedDeviceLanguage = device;
                                });
        LoadScene();
    }

    void LoadScene()
    {
        m_Engine->LoadSceneAsync(0);
        m_Runner->Step();
    }

    engine::Engine& Engine() { return *m_Engine; }
    TranslationManager& Manager() { return *TranslationManager::Instance(); }
    std::string Translate(std::string_view text) { return std::string(Manager().Translate(text)); }
    engine::LogCapture& Log() { return m_Log; }

private:
    engine::LogCapture m_Log;
    support::TempDirectory m_Folder;
    std::unique_ptr<engine::Engine> m_Engine;
    std::unique_ptr<engine::HeadlessRunner> m_Runner;
};

struct TranslateCase
{
    const char* name;
    std::string table;
    Language device;
    std::string text;
    std::string expected;
};

void PrintTo(const TranslateCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslateTest : public testing::TestWithParam<TranslateCase>
{
};

TEST_P(TranslateTest, ShowsTheDeviceLanguagesCellOrTheTextItself)
{
    const TranslateCase& c = GetParam();
    TranslationWorld world(c.table, c.device);
    EXPECT_EQ(world.Translate(c.text), c.expected);
}

const std::string kTable = "en;pl;de;zh;zhtc\n"
                           "START;START PL;START DE;开始;開始\n"
                           "Manned;;Bemannt;载人;\n";

INSTANTIATE_TEST_SUITE_P(
    TranslationTable, TranslateTest,
    testing::Values(
        TranslateCase{"polish cell shown", kTable, Language::Polish, "START", "START PL"},
        TranslateCase{"empty polish cell keeps the source text", kTable, Language::Polish, "Manned",
                      "Manned"},
        TranslateCase{"a text with no row stays", kTable, Language::German, "BEST", "BEST"},
        TranslateCase{"device language without a column is English", kTable, Language::Turkish, "START",
                      "START"},
        TranslateCase{"unknown device language is English", kTable, Language::Unknown, "START", "START"},
        TranslateCase{"plain chinese is simplified", kTable, Language::Chinese, "START", "开始"},
        TranslateCase{"traditional chinese has its own column", kTable, Language::ChineseTraditional, "START",
                      "開始"},
        TranslateCase{"traditional chinese without a column is English", "en;zh\nSTART;开始\n",
                      Language::ChineseTraditional, "START", "START"},
        TranslateCase{"lookups are case-sensitive", kTable, Language::Polish, "start", "start"},
        TranslateCase{"header ids in any case", "EN;Pl\nSTART;START PL\n", Language::Polish, "START",
                      "START PL"},
        TranslateCase{"keys and cells are trimmed", "en;pl\n \tSTART  ; START PL \n", Language::Polish,
                      "START", "START PL"},
        TranslateCase{"lookups are not trimmed", "en;pl\nSTART;START PL\n", Language::Polish, " START",
                      " START"},
        TranslateCase{"a white-space cell is an empty translation", "en;pl\nSTART;   \n", Language::Polish,
                      "START", ""},
        TranslateCase{"the later of two columns of a language is used", "en;pl;pl\nSTART;first;second\n",
                      Language::Polish, "START", "second"},
        TranslateCase{"the earlier column of a language is dropped whole", "en;pl;pl\nSTART;first;\n",
                      Language::Polish, "START", "START"},
        TranslateCase{"a later row of the same key wins", "en;pl\nSTART;first\nSTART;second\n",
                      Language::Polish, "START", "second"},
        TranslateCase{"a later row replaces only the columns it fills", "en;pl;de\nSTART;pl;de\nSTART;;DE\n",
                      Language::Polish, "START", "pl"},
        TranslateCase{"column 0 maps its keys to themselves", "pl;en\nSTART PL;START EN\n", Language::Polish,
                      "START PL", "START PL"},
        TranslateCase{"column 0 need not be English", "pl;en\nSTART PL;START EN\n", Language::English,
                      "START PL", "START EN"},
        TranslateCase{"windows line ends", "en;pl\r\nSTART;START PL\r\nNEXT;DALEJ\r\n", Language::Polish,
                      "NEXT", "DALEJ"},
        TranslateCase{"old mac line ends and no last line end", "en;pl\rSTART;START PL\rNEXT;DALEJ",
                      Language::Polish, "NEXT", "DALEJ"},
        TranslateCase{"blank lines are skipped", "en;pl\n\n\r\nSTART;START PL\n\n", Language::Polish, "START",
                      "START PL"},
        TranslateCase{"extra cells past the header are ignored", "en;pl\nSTART;START PL;surplus\n",
                      Language::Polish, "START", "START PL"},
        TranslateCase{"an empty first line means no tables", "\nen;pl\nSTART;START PL\n", Language::Polish,
                      "START", "START"},
        TranslateCase{"an empty resource means no tables", "", Language::Polish, "START", "START"}),
    [](const testing::TestParamInfo<TranslateCase>& param)
    {
        std::string name = param.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(TranslationManagerTest, HeaderIdsThatAreNotKnownAreLoggedAndTheirColumnsIgnored)
{
    // Header cells are not trimmed, and a trailing ";" is one more, empty, id.
    TranslationWorld world("en; pl;xx;de;\nSTART;A;B;START DE;C\n", Language::Polish);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "Unknown language ID:  pl"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Info, "Unknown language ID: xx"));
    EXPECT_EQ(world.Log().Count(LogLevel::Info, "Unknown language ID: "), 1u);
    EXPECT_EQ(world.Manager().CurrentLanguage(), Language::English) << "no Polish table was made";
    EXPECT_EQ(world.Translate("START"), "START");

    world.Manager().SetLanguage(Language::German);
    EXPECT_EQ(world.Translate("START"), "START DE") << "the other columns keep their own languages";
}

TEST(TranslationManagerTest, ARowWithMoreCellsThanTheHeaderIsWarnedAboutByItsLine)
{
    TranslationWorld world("en;pl\r\nSTART;START PL\r\n\r\nNEXT;DALEJ;surplus\r\n", Language::Polish);
    EXPECT_TRUE(world.Log().Contains(
        LogLevel::Warning,
        "Translations line 4 has 3 cells but the header names 2 columns; the extra cells are ignored"));
    EXPECT_EQ(world.Translate("NEXT"), "DALEJ");
}

TEST(TranslationManagerTest, AMissingResourceLeavesEveryTextAsItIs)
{
    TranslationWorld world(std::nullopt, Language::Polish);
    EXPECT_EQ(world.Translate("START"), "START");
    EXPECT_EQ(world.Manager().CurrentLanguage(), Language::English);
}

TEST(TranslationManagerTest, GetLanguageFromLanguageIdKnowsTheElevenIdsInAnyCase)
{
    const std::vector<std::pair<std::string, Language>> cases{
        {"en", Language::English},
        {"PL", Language::Polish},
        {"Es", Language::Spanish},
        {"it", Language::Italian},
        {"de", Language::German},
        {"fR", Language::French},
        {"ru", Language::Russian},
        {"pt", Language::Portuguese},
        {"tr", Language::Turkish},
        {"zh", Language::ChineseSimplified},
        {"ZHTC", Language::ChineseTraditional},
        {"zh-tw", Language::Unknown},
        {"english", Language::Unknown},
        {"", Language::Unknown},
        {"en ", Language::Unknown},
    };
    for (const auto& [id, language] : cases)
        EXPECT_EQ(TranslationManager::GetLanguageFromLanguageId(id), language) << "'" << id << "'";
}

TEST(TranslationManagerTest, TheFirstManagerSurvivesLoadsAndALaterOneRemovesOnlyItsComponent)
{
    TranslationWorld world("en;pl\nSTART;START PL\n", Language::Polish);
    TranslationManager* first = &world.Manager();
    world.LoadScene();

    EXPECT_EQ(TranslationManager::Instance(), first);
    EXPECT_EQ(&first->Owner(), world.Engine().Find("Translations 1"));
    const engine::GameObject* copy = world.Engine().Find("Translations 2");
    ASSERT_NE(copy, nullptr) << "the later copy's object stays";
    EXPECT_EQ(copy->GetComponent<TranslationManager>(), nullptr);
    EXPECT_EQ(world.Translate("START"), "START PL");
}

TEST(TranslationManagerTest, TheFirstOfTheDevicesLanguagesThatTheGameHasIsTheOneShown)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(game::FirstKnownDeviceLanguage(Names{"Japanese", "Unknown", "German", "French"}),
              Language::German);
    EXPECT_EQ(game::FirstKnownDeviceLanguage(Names{"Chinese"}), Language::Chinese);
    EXPECT_EQ(game::FirstKnownDeviceLanguage(Names{"Japanese"}), Language::Unknown);
    EXPECT_EQ(game::FirstKnownDeviceLanguage(Names{}), Language::Unknown);
}

} // namespace
