// The shipped translation table, read once: every language has every UI text, the shipped font can draw
// every character of it, and the main scene shows it.
#include "engine/platform/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/app/PausedOverlay.h"
#include "game/hud/FitTextToScreen.h"
#include "game/hud/FlightLessons.h"
#include "game/hud/GameplayTextManager.h"
#include "game/hud/LanguageIds.h"
#include "game/hud/MenuWidget.h"
#include "game/hud/NumberLineText.h"
#include "game/hud/TextLateTranslator.h"
#include "game/hud/TextTemplate.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelSettingsLoader.h"
#include "game/scenes/MainScene.h"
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
    expected.reserve(game::LanguageIds.size());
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
    // The music switch's caption shows one of two texts; the other must fit as well.
    engine::GameObject& canvas = *world.Engine().Find("Canvas");
    engine::GameObject& music = *support::FindDescendant(canvas, "MUSIC ON/OFF");
    for (const char* key : {"MUSIC: ON", "MUSIC: OFF"})
        expectFits(*support::FindDescendant(music, "Caption")->GetComponent<engine::Text>(), key,
                   canvas.GetComponent<engine::Canvas>()->ScaleFactor());

    game::LoadedAd ad;
    ad.durationSeconds = 5.0;
    ad.skipAfterSeconds = 0.0;
    game::AdScreen::Open(
        world.Engine().CreateObject("AdHost"), ad, game::AdFormat::Interstitial, [](std::string_view) {},
        game::TranslateAdvertText);
    world.Runner().RunFrames(2);
    engine::GameObject& adScreen = *world.Engine().Find("AdScreen");
    expectTranslatedTextsFit(adScreen);
    const engine::Text& status =
        *support::FindDescendant(adScreen, "CountdownStatus")->GetComponent<engine::Text>();
    for (const char* key : {"Reward in", "Skip in", "Ends in", "Reward earned", "Thanks for watching"})
        expectFits(status, key, adScreen.GetComponent<engine::Canvas>()->ScaleFactor());
}

// Every translated text on every screen shape the game is made for stands inside its rectangle and inside
// the screen: the menu, the retry proposal and the closing screen, the HUD with the first-run hint, its
// readouts and award texts, and the paused overlay. Texts with a number take a long one.
TEST_F(ShippedTranslationsTest, EveryTranslatedTextFitsOnEveryScreenShape)
{
    std::map<std::string, const std::vector<std::string>*> rowsByKey;
    for (const std::vector<std::string>& row : s_Rows)
        rowsByKey[row.front()] = &row;
    const auto translations = [&](const std::string& key)
    {
        std::vector<std::pair<std::string, std::string>> inLanguages;
        const auto row = rowsByKey.find(key);
        EXPECT_NE(row, rowsByKey.end()) << "no row for '" << key << "'";
        if (row != rowsByKey.end())
            for (std::size_t column = 0; column < row->second->size() && column < s_Header.size(); ++column)
                inLanguages.emplace_back(s_Header[column], (*row->second)[column]);
        return inLanguages;
    };
    const auto withNumber = [](std::string text)
    {
        const std::size_t at = text.find("{0}");
        return at == std::string::npos ? text : text.replace(at, 3, "9999999");
    };

    struct Screen
    {
        int width;
        int height;
    };
    for (const Screen screen :
         {Screen{540, 960}, Screen{1080, 1920}, Screen{1080, 2400}, Screen{1536, 2048}, Screen{1280, 720}})
    {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        const auto expectDrawnInside =
            [&](const engine::UiDrawItem& item, const engine::UiRect& rect, const std::string& what)
        {
            const float left = std::max(rect.x, 0.0f);
            const float right = std::min(rect.x + rect.width, static_cast<float>(screen.width));
            EXPECT_GE(item.x, left - 1.0f) << what << " at " << size;
            EXPECT_LE(item.x + item.width, right + 1.0f) << what << " at " << size;
            EXPECT_GE(item.y, -1.0f) << what << " at " << size;
            EXPECT_LE(item.y + item.height, static_cast<float>(screen.height) + 1.0f)
                << what << " at " << size;
        };
        // Draws each language's text as the element would, in the given rectangle.
        const auto expectTextsFit =
            [&](const engine::Text& element, const engine::UiRect& rect, float fontSize,
                const std::vector<std::pair<std::string, std::string>>& texts, float scale)
        {
            engine::Text probe;
            probe.SetFontSize(fontSize);
            probe.SetAlignment(element.Alignment());
            probe.SetOutlined(element.Outlined());
            for (const auto& [language, text] : texts)
            {
                probe.SetText(withNumber(text));
                if (const std::optional<engine::UiDrawItem> item =
                        probe.MakeDrawItem(rect, {scale, scale}, scale))
                    expectDrawnInside(*item, rect,
                                      language + " '" + probe.GetText() + "' in " + element.Owner().Name());
            }
        };
        const auto expectFits = [&](const engine::Text& element, const std::string& key, float scale)
        {
            expectTextsFit(element, element.Owner().GetComponent<engine::RectTransform>()->ScreenRect(),
                           element.FontSize(), translations(key), scale);
        };
        // A composed award: its words, then a line of points.
        const auto awards = [&](const std::string& key, const std::string& points)
        {
            auto texts = translations(key);
            for (auto& [language, text] : texts)
                text += points;
            return texts;
        };

        GameWorld world;
        world.Engine().Input().SetScreenSize(screen.width, screen.height);
        world.LoadMainScene();
        std::vector<engine::GameObject*> canvases{world.Engine().Find("Canvas"),
                                                  world.Engine().Find("HudCanvas")};
        for (engine::GameObject* canvas : canvases)
        {
            ASSERT_NE(canvas, nullptr);
            support::ForEachDescendant(*canvas,
                                       [](engine::GameObject& object)
                                       {
                                           for (game::MenuWidget* widget :
                                                object.GetComponents<game::MenuWidget>())
                                               widget->RemoveSelf();
                                       });
        }
        world.Runner().Step();
        for (engine::GameObject* canvas : canvases)
            support::ForEachDescendant(*canvas, [](engine::GameObject& object) { object.SetActive(true); });
        world.Runner().RunFrames(2);
        std::vector<engine::GameObject*> fitted;
        for (engine::GameObject* canvas : canvases)
        {
            const float scale = canvas->GetComponent<engine::Canvas>()->ScaleFactor();
            support::ForEachDescendant(*canvas,
                                       [&](engine::GameObject& object)
                                       {
                                           const engine::Text* text = object.GetComponent<engine::Text>();
                                           if (!text || !object.ActiveInHierarchy())
                                               return;
                                           if (object.GetComponent<game::FitTextToScreen>())
                                               fitted.push_back(&object);
                                           else if (object.GetComponent<game::TextLateTranslator>())
                                               expectFits(*text, text->GetText(), scale);
                                           if (const auto* line = object.GetComponent<game::NumberLineText>())
                                               expectFits(*text, std::string(line->Template), scale);
                                       });
        }
        // A text that fits itself to the screen is measured as it draws itself, a frame after it is set.
        for (engine::GameObject* object : fitted)
        {
            engine::Text& text = *object->GetComponent<engine::Text>();
            const float scale = object->GetComponentInParent<engine::Canvas>()->ScaleFactor();
            for (const auto& [language, translation] : translations(text.GetText()))
            {
                text.SetText(translation);
                world.Runner().Step();
                const engine::UiRect& rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
                if (const std::optional<engine::UiDrawItem> item =
                        text.MakeDrawItem(rect, {scale, scale}, scale))
                    expectDrawnInside(*item, rect,
                                      language + " '" + text.GetText() + "' in " + object->Name());
            }
        }
        engine::GameObject& hud = *canvases[1];
        const float hudScale = hud.GetComponent<engine::Canvas>()->ScaleFactor();
        const engine::Text& freeFall =
            *support::FindDescendant(hud, "FreeFall")->GetComponent<engine::Text>();
        expectFits(freeFall, "Free Fall", hudScale);
        expectTextsFit(freeFall, freeFall.Owner().GetComponent<engine::RectTransform>()->ScreenRect(),
                       freeFall.FontSize(), awards("Free Fall", "\n+99999"), hudScale);
        // The award texts stand in the awards' frame, centred on the lander or beside it.
        engine::GameObject& frameObject = *support::FindDescendant(hud, "AwardTexts");
        const engine::UiRect& frame = frameObject.GetComponent<engine::RectTransform>()->ScreenRect();
        const auto& gameplay = *frameObject.GetComponent<game::GameplayTextManager>();
        const engine::Text& landing = *gameplay.m_GoodLandingText->GetComponent<engine::Text>();
        for (const char* word : {"LANDING", "FLYBY"})
            expectTextsFit(landing, frame, landing.FontSize(), awards(word, "\n+99999"), hudScale);
        const engine::Text& soClose = *gameplay.m_SoCloseText->GetComponent<engine::Text>();
        expectTextsFit(soClose, frame, soClose.FontSize(), translations(soClose.GetText()), hudScale);
        for (std::size_t column = 0; column < s_Header.size(); ++column)
        {
            game::PausedOverlay overlay(
                [&](std::string_view key)
                {
                    const auto row = rowsByKey.find(std::string(key));
                    return row == rowsByKey.end() ? std::string(key) : (*row->second)[column];
                });
            engine::UiDrawList list;
            overlay.AddTo(list, screen.width, screen.height);
            const engine::UiRect whole{0.0f, 0.0f, static_cast<float>(screen.width),
                                       static_cast<float>(screen.height)};
            for (std::size_t i = 1; i < list.Items().size(); ++i)
                expectDrawnInside(list.Items()[i], whole,
                                  s_Header[column] + " paused overlay line " + std::to_string(i));
        }
    }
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
    testing::Values(SceneLanguageCase{Language::Unknown, "START", "MUSIC: ON", "BEST", "Unmanned"},
                    SceneLanguageCase{Language::Polish, "START", "MUZYKA: WŁ.", "REKORD", "Bezzałogowa"},
                    SceneLanguageCase{Language::Turkish, "BAŞLA", "MÜZİK: AÇIK", "REKOR", "İnsansız"},
                    SceneLanguageCase{Language::Chinese, "开始", "音乐：开", "最高分", "无人"},
                    SceneLanguageCase{Language::ChineseTraditional, "開始", "音樂：開", "最高分", "無人"}));

TEST(MusicSwitchLanguageTest, TheSwitchSaysItsNewStateTranslatedInTheFrameItChanges)
{
    GameWorld world(GameWorld::Options().WithLanguage(Language::Polish));
    world.LoadMainScene();
    world.Runner().RunFrames(2);
    engine::GameObject& music = *support::FindDescendant(*world.Engine().Find("Canvas"), "MUSIC ON/OFF");
    const engine::Text& caption = *support::FindDescendant(music, "Caption")->GetComponent<engine::Text>();
    EXPECT_EQ(caption.GetText(), "MUZYKA: WŁ.");
    world.Engine().FindComponent<game::EventDirector>()->RunCommand("OnToggleMusic");
    world.Runner().Step();
    EXPECT_EQ(caption.GetText(), "MUZYKA: WYŁ.");
}

TEST(AdScreenLanguageTest, TheAdvertsBarShowsTheDeviceLanguageWhileItCountsDown)
{
    GameWorld world(GameWorld::Options().WithLanguage(Language::Polish));
    world.LoadMainScene();
    game::LoadedAd ad;
    ad.durationSeconds = 3.0;
    game::AdScreen::Open(
        world.Engine().CreateObject("AdHost"), ad, game::AdFormat::RewardedVideo, [](std::string_view) {},
        game::TranslateAdvertText);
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
