// The shipped translation table, read once: every language has every UI text, the shipped font can draw
// every character of it, and the main scene shows it.
#include "engine/platform/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FlightLessons.h"
#include "game/hud/LanguageIds.h"
#include "game/hud/MenuWidget.h"
#include "game/hud/TextLateTranslator.h"
#include "game/hud/TextTemplate.h"
#include "game/mission/LevelSettingsLoader.h"
#include "game/services/ads/AdScreen.h"
#include "support/GameWorld.h"
#include "support/SceneSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using game::Language;
using support::GameWorld;

std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ';'))
        cells.push_back(cell);
    if (!line.empty() && line.back() == ';')
        cells.emplace_back();
    return cells;
}

/// The shipped table as written: its header cells and its rows of cells.
class ShippedTranslationsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::optional<std::string> text =
            engine::Assets(SOFTLAND_SOURCE_ASSETS).LoadText("Translations");
        ASSERT_TRUE(text) << "no Translations resource in the shipped assets";
        std::stringstream lines(*text);
        std::string line;
        std::getline(lines, line);
        s_Header = SplitCells(line);
        while (std::getline(lines, line))
        {
            if (!line.empty())
                s_Rows.push_back(SplitCells(line));
        }
    }

    static std::set<std::string> Keys()
    {
        std::set<std::string> keys;
        for (const std::vector<std::string>& row : s_Rows)
            keys.insert(row.front());
        return keys;
    }

    static inline std::vector<std::string> s_Header;
    static inline std::vector<std::vector<std::string>> s_Rows;
};

TEST_F(ShippedTranslationsTest, TheHeaderNamesEachLanguageOnceWithEnglishFirst)
{
    std::vector<std::string> expected;
    for (const auto& [id, language] : game::LanguageIds)
        expected.emplace_back(id);
    EXPECT_EQ(s_Header, expected);
}

TEST_F(ShippedTranslationsTest, EveryLanguageHasEveryKeyOnceWithNothingToTrim)
{
    ASSERT_FALSE(s_Rows.empty());
    std::set<std::string> seen;
    for (const std::vector<std::string>& row : s_Rows)
    {
        const std::string& key = row.front();
        EXPECT_TRUE(seen.insert(key).second) << "key twice: " << key;
        ASSERT_EQ(row.size(), s_Header.size()) << "row of " << key;
        for (std::size_t column = 0; column < row.size(); ++column)
        {
            const std::string& cell = row[column];
            EXPECT_FALSE(cell.empty()) << s_Header[column] << " has no text for " << key;
            EXPECT_TRUE(cell.empty() || (!std::isspace(static_cast<unsigned char>(cell.front())) &&
                                         !std::isspace(static_cast<unsigned char>(cell.back()))))
                << s_Header[column] << " of " << key << " starts or ends with white space: '" << cell << "'";
        }
    }
}

TEST_F(ShippedTranslationsTest, TheShippedFontHasAGlyphForEveryCharacterOfEveryLanguage)
{
    engine::Font& font = *engine::Font::Default();
    ASSERT_TRUE(font.IsAvailable()) << "the UI font is not installed at " << engine::Font::DefaultPath();
    for (const std::vector<std::string>& row : s_Rows)
    {
        for (std::size_t column = 0; column < row.size() && column < s_Header.size(); ++column)
        {
            for (const char32_t missing : font.MissingGlyphs(row[column]))
                ADD_FAILURE() << s_Header[column] << " text for '" << row.front() << "' has U+" << std::hex
                              << std::uppercase << static_cast<unsigned>(missing)
                              << ", which the font cannot draw";
        }
    }
}

TEST_F(ShippedTranslationsTest, EveryTranslatedTextOfTheMainSceneAndEveryMissionKindIsAKey)
{
    const std::set<std::string> keys = Keys();
    GameWorld world;
    world.LoadMainScene();
    int translated = 0;
    const auto checkTranslated = [&](engine::GameObject& object)
    {
        if (!object.GetComponent<game::TextLateTranslator>())
            return;
        ++translated;
        const std::string& text = object.GetComponent<engine::Text>()->GetText();
        EXPECT_TRUE(keys.contains(text)) << object.Name() << " shows '" << text << "'";
    };
    support::ForEachDescendant(*world.Engine().Find("Canvas"), checkTranslated);
    support::ForEachDescendant(*world.Engine().Find("HudCanvas"), checkTranslated);
    support::ForEachDescendant(*world.Engine().Find("PauseCanvas"), checkTranslated);
    for (const char* awardTemplate : {"SoCloseText", "GoodLandingText", "BoostText", "BonusPointsText"})
        for (const auto& root : world.Engine().ActiveScene()->Roots())
            if (root->Name() == awardTemplate)
                support::ForEachDescendant(*root, checkTranslated);
    for (const char* word : {"Free Fall", "LANDING", "FLYBY"})
        EXPECT_TRUE(keys.contains(word)) << "the composed award word '" << word << "'";
    EXPECT_GT(translated, 0);

    const game::LevelLoadResult levels = game::LoadLevels(engine::Assets(SOFTLAND_SOURCE_ASSETS));
    ASSERT_TRUE(levels.ok()) << levels.error;
    for (const game::LevelSettings& level : levels.levels)
        EXPECT_TRUE(keys.contains(level.MannedDescription))
            << level.MissionName << ": " << level.MannedDescription;
}

// A text wider than its rectangle spills over the edges of its button or bar: every language's text must
// fit, with a little room to spare, where the element stands.
TEST_F(ShippedTranslationsTest, EveryLanguagesTextFitsWhereItIsShown)
{
    std::map<std::string, const std::vector<std::string>*> rowsByKey;
    for (const std::vector<std::string>& row : s_Rows)
        rowsByKey[row.front()] = &row;
    engine::Font& font = *engine::Font::Default();
    const auto expectFits = [&](const engine::Text& element, const std::string& key, float canvasScale)
    {
        const engine::UiRect& rect = element.Owner().GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_GT(rect.width, 0.0f) << element.Owner().Name() << " was never laid out";
        const auto row = rowsByKey.find(key);
        ASSERT_NE(row, rowsByKey.end()) << "no row for '" << key << "'";
        const int pixelSize = static_cast<int>(std::round(element.FontSize() * canvasScale));
        for (std::size_t column = 0; column < row->second->size() && column < s_Header.size(); ++column)
        {
            const std::string& translation = (*row->second)[column];
            const engine::Image drawn = font.Render(translation, pixelSize, element.Alignment().horizontal);
            EXPECT_LE(static_cast<float>(drawn.width), rect.width * 0.94f)
                << s_Header[column] << " '" << translation << "' in " << element.Owner().Name();
        }
    };
    const auto expectTranslatedTextsFit = [&](engine::GameObject& canvasObject)
    {
        const float scale = canvasObject.GetComponent<engine::Canvas>()->ScaleFactor();
        support::ForEachDescendant(canvasObject,
                                   [&](engine::GameObject& object)
                                   {
                                       if (object.GetComponent<game::TextLateTranslator>() &&
                                           object.ActiveInHierarchy())
                                       {
                                           const engine::Text& text = *object.GetComponent<engine::Text>();
                                           expectFits(text, text.GetText(), scale);
                                       }
                                   });
    };

    GameWorld world;
    world.LoadMainScene();
    // Every group and button shown at once, so that each is laid out.
    for (const char* canvasName : {"Canvas", "PauseCanvas"})
    {
        engine::GameObject& canvas = *world.Engine().Find(canvasName);
        support::ForEachDescendant(canvas,
                                   [](engine::GameObject& object)
                                   {
                                       for (game::MenuWidget* widget :
                                            object.GetComponents<game::MenuWidget>())
                                           widget->RemoveSelf();
                                   });
        world.Runner().Step();
        support::ForEachDescendant(canvas, [](engine::GameObject& object) { object.SetActive(true); });
        world.Runner().RunFrames(2);
        expectTranslatedTextsFit(canvas);
    }

    game::LoadedAd ad;
    ad.durationSeconds = 5.0;
    ad.skipAfterSeconds = 0.0;
    game::AdScreen::Open(world.Engine().CreateObject("AdHost"), ad, game::AdFormat::Interstitial,
                         [](std::string_view) {});
    world.Runner().RunFrames(2);
    engine::GameObject& adScreen = *world.Engine().Find("AdScreen");
    expectTranslatedTextsFit(adScreen);
    const engine::Text& status =
        *support::FindDescendant(adScreen, "CountdownStatus")->GetComponent<engine::Text>();
    for (const char* key : {"Reward in", "Skip in", "Ends in", "Reward earned", "Thanks for watching"})
        expectFits(status, key, adScreen.GetComponent<engine::Canvas>()->ScaleFactor());
}

// The lines the HUD composes itself (a lesson beside the lander, the result card under the points) fit
// where they stand on a 9:16 phone, in every language, numbers filled in.
TEST_F(ShippedTranslationsTest, TheHudsComposedLinesFitInEveryLanguage)
{
    GameWorld world;
    world.Engine().Input().SetScreenSize(1080, 1920);
    world.LoadMainScene();
    world.Runner().RunFrames(2);
    engine::Font& font = *engine::Font::Default();
    const float scale = world.Engine().Find("HudCanvas")->GetComponent<engine::Canvas>()->ScaleFactor();
    const auto expectRowFits = [&](const std::string& key, const char* elementName)
    {
        const engine::Text& element = *support::FindDescendant(*world.Engine().Find("HudCanvas"), elementName)
                                           ->GetComponent<engine::Text>();
        const float width = element.Owner().GetComponent<engine::RectTransform>()->SizeDelta.x * scale;
        const int pixelSize = static_cast<int>(std::round(element.FontSize() * scale));
        const auto row =
            std::find_if(s_Rows.begin(), s_Rows.end(),
                         [&](const std::vector<std::string>& cells) { return cells.front() == key; });
        ASSERT_NE(row, s_Rows.end()) << "no row for '" << key << "'";
        for (std::size_t column = 0; column < row->size(); ++column)
        {
            const std::string line = game::FillTemplateSlot((*row)[column], "18.8");
            const engine::Image drawn = font.Render(line, pixelSize, element.Alignment().horizontal);
            EXPECT_LE(static_cast<float>(drawn.width), width * 0.94f)
                << s_Header[column] << " '" << line << "' in " << elementName;
        }
    };
    for (int lesson = 0; lesson < game::FlightLessons::LessonCount; ++lesson)
        for (std::string_view line :
             game::FlightLessons::Lines(static_cast<game::FlightLessons::Lesson>(lesson)))
            expectRowFits(std::string(line), "FlightLessons");
    for (const char* key : {"Touchdown {0} m/s, limit {1}", "Hit the pad at {0} m/s, limit {1}",
                            "Flyby complete", "Missed the pad", "Hit a rock", "Left the mission area"})
        expectRowFits(key, "ResultCard");
}

struct SceneLanguageCase
{
    Language language;
    std::string start;
    std::string music;
    std::string best;
    std::string kind;
};

class MainSceneLanguageTest : public testing::TestWithParam<SceneLanguageCase>
{
};

TEST_P(MainSceneLanguageTest, TheMenuAndHudShowTheDeviceLanguage)
{
    const SceneLanguageCase& c = GetParam();
    GameWorld world(GameWorld::Options().WithLanguage(c.language));
    world.LoadMainScene();
    world.Runner().RunFrames(2);
    engine::GameObject& canvas = *world.Engine().Find("Canvas");
    engine::GameObject& hud = *world.Engine().Find("HudCanvas");
    const auto shown = [&canvas, &hud](std::string_view object, std::string_view child) -> std::string
    {
        engine::GameObject* found = support::FindDescendant(canvas, object);
        if (!found)
            found = support::FindDescendant(hud, object);
        if (found && !child.empty())
            found = support::FindDescendant(*found, child);
        const engine::Text* text = found ? found->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    };
    EXPECT_EQ(shown("START", "Caption"), c.start);
    EXPECT_EQ(shown("MUSIC ON/OFF", "Caption"), c.music);
    EXPECT_EQ(shown("HighScoreLabel", ""), c.best);
    EXPECT_EQ(shown("MissionKind", ""), c.kind) << "rewritten every frame by the readout, then translated";
    EXPECT_EQ(shown("MissionName", ""), "Level 1") << "mission names stay as they are";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedTable, MainSceneLanguageTest,
    testing::Values(SceneLanguageCase{Language::Unknown, "START", "MUSIC ON/OFF", "BEST", "Unmanned"},
                    SceneLanguageCase{Language::Polish, "START", "MUZYKA WŁ./WYŁ.", "REKORD", "Bezzałogowa"},
                    SceneLanguageCase{Language::Turkish, "BAŞLA", "MÜZİK AÇIK/KAPALI", "REKOR", "İnsansız"},
                    SceneLanguageCase{Language::Chinese, "开始", "音乐 开/关", "最高分", "无人"},
                    SceneLanguageCase{Language::ChineseTraditional, "開始", "音樂 開/關", "最高分", "無人"}));

TEST(AdScreenLanguageTest, TheAdvertsBarShowsTheDeviceLanguageWhileItCountsDown)
{
    GameWorld world(GameWorld::Options().WithLanguage(Language::Polish));
    world.LoadMainScene();
    game::LoadedAd ad;
    ad.durationSeconds = 3.0;
    game::AdScreen::Open(world.Engine().CreateObject("AdHost"), ad, game::AdFormat::RewardedVideo,
                         [](std::string_view) {});
    world.Runner().RunFrames(2);
    engine::GameObject& screen = *world.Engine().Find("AdScreen");
    const auto shown = [&screen](std::string_view name)
    { return support::FindDescendant(screen, name)->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(shown("BadgeText"), "REKLAMA");
    EXPECT_EQ(shown("CountdownStatus"), "Nagroda za")
        << "rewritten every frame by the screen, then translated";
    EXPECT_EQ(shown("CountdownSeconds"), "3 s");
    world.Runner().RunFor(3.5);
    EXPECT_EQ(shown("CountdownStatus"), "Nagroda zdobyta");
    EXPECT_EQ(shown("Caption"), "ZAMKNIJ");
}

} // namespace
