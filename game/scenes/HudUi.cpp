#include "game/scenes/HudUi.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/BonusPointsTextController.h"
#include "game/hud/BonusPointsTextManager.h"
#include "game/hud/BoostTextController.h"
#include "game/hud/EngineBudgetGauge.h"
#include "game/hud/FirstRunHint.h"
#include "game/hud/FitTextToScreen.h"
#include "game/hud/FlightLessons.h"
#include "game/hud/FloatingText.h"
#include "game/hud/FreeFallTextController.h"
#include "game/hud/FuelTextController.h"
#include "game/hud/GameplayTextManager.h"
#include "game/hud/GoodLandingController.h"
#include "game/hud/HudPalette.h"
#include "game/hud/LanderSpeedReadout.h"
#include "game/hud/MenuGroupWidgets.h"
#include "game/hud/MenuTextWidgets.h"
#include "game/hud/PlainTextReadouts.h"
#include "game/hud/ResultCard.h"
#include "game/hud/SoCloseController.h"
#include "game/hud/SpeedometerController.h"
#include "game/hud/TextLateTranslator.h"

#include <array>
#include <string>

namespace game
{
namespace
{
using engine::HorizontalAlignment;

// The HUD's canvas is 540 units high on every screen, the frame the award texts place themselves in;
// its width is a tall phone's.
constexpr engine::Vec2 kCanvasSize{FloatingText::CanvasReferenceHeight * 9.0f / 16.0f,
                                   FloatingText::CanvasReferenceHeight};
// The layout below is drawn for a 1920-unit-high screen, like the menu's, and scaled down to the canvas.
constexpr float kFromLayout = FloatingText::CanvasReferenceHeight / 1920.0f;
constexpr float kAwardFontSize = 22.0f;
constexpr float kDialSize = 230.0f;
// The free-fall readout, under the top edge in layout units, and its font size; pinned at the top, its
// rectangle hangs down from there.
constexpr float kFreeFallOffset = -305.0f;
constexpr float kFreeFallFontSize = 48.0f;
constexpr float kTextRectPerFontSize = 2.6f;
// A one-line award text's rectangle height per font size.
constexpr float kAwardRectPerFontSize = 1.4f;
// The texts that rise with their obstacle stop under the free-fall readout, so the two never overlap.
constexpr float kHighestFollowingAward =
    kCanvasSize.y + (kFreeFallOffset - kFreeFallFontSize * kTextRectPerFontSize) * kFromLayout -
    kAwardFontSize * kAwardRectPerFontSize * 0.5f;

constexpr engine::Vec2 FromLayout(engine::Vec2 layout)
{
    return {layout.x * kFromLayout, layout.y * kFromLayout};
}

engine::UiImage& AddPicture(engine::GameObject& object, const char* picture)
{
    engine::UiImage& image = object.AddComponent<engine::UiImage>();
    image.SetSprite(object.GetEngine().Pictures().Get(picture).image);
    return image;
}

engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size)
{
    return engine::AddPinnedRect(object, anchor, FromLayout(position), FromLayout(size));
}

// Outlined, so that the instruments read on a bright backdrop as well as on the night sky.
engine::Text& AddTextComponent(engine::GameObject& object, float fontSize, HorizontalAlignment alignment)
{
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment({alignment, engine::VerticalAlignment::Middle});
    text.SetColor(HudPalette::TextWhite);
    text.SetOutlined(true);
    return text;
}

engine::GameObject& AddText(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                            engine::Vec2 position, float fontSize, HorizontalAlignment alignment)
{
    engine::GameObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, {1000.0f, fontSize * kTextRectPerFontSize});
    AddTextComponent(object, fontSize * kFromLayout, alignment);
    return object;
}

engine::GameObject& AddLabel(engine::GameObject& parent, std::string name, const std::string& words,
                             engine::Vec2 anchor, engine::Vec2 position, float fontSize,
                             HorizontalAlignment alignment)
{
    engine::GameObject& object = AddText(parent, std::move(name), anchor, position, fontSize, alignment);
    object.GetComponent<engine::Text>()->SetText(words);
    object.AddComponent<TextLateTranslator>();
    return object;
}

// One picture per child, in the order of the picker's indices.
template <class Picker, std::size_t Count>
void AddPicker(engine::GameObject& canvas, std::string name, engine::Vec2 position, engine::Vec2 size,
               const std::array<const char*, Count>& pictures)
{
    engine::GameObject& picker = canvas.CreateChild(std::move(name));
    Place(picker, {0.0f, 0.0f}, position, size);
    for (const char* picture : pictures)
    {
        engine::GameObject& child = picker.CreateChild(picture);
        engine::RectTransform& rect = child.AddComponent<engine::RectTransform>();
        rect.AnchorMin = {0.0f, 0.0f};
        rect.AnchorMax = {1.0f, 1.0f};
        rect.SizeDelta = {0.0f, 0.0f};
        AddPicture(child, picture);
    }
    picker.AddComponent<Picker>();
}

engine::GameObject& AddGroup(engine::GameObject& canvas, std::string name)
{
    engine::GameObject& group = canvas.CreateChild(std::move(name));
    engine::RectTransform& rect = group.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    return group;
}

// In the menu the mission's lines stand on a panel, under the mission's flag and its crew.
void BuildMissionPanel(engine::GameObject& canvas)
{
    engine::GameObject& group = AddGroup(canvas, "MissionPanelGroup");
    group.AddComponent<ChildrenEnablerForMenu>();
    engine::GameObject& panel = group.CreateChild("MissionPanel");
    Place(panel, {0.0f, 0.0f}, {16.0f, 12.0f}, {520.0f, 360.0f});
    AddPicture(panel, "MissionPanel");
    // In the order of the nations in the levels file.
    AddPicker<CountrySpriteController, 6>(
        group, "NationFlag", {40.0f, 308.0f}, {72.0f, 48.0f},
        {"FlagUssr", "FlagUsa", "FlagEurope", "FlagChina", "FlagJapan", "FlagIndia"});
    AddPicker<MannedSpriteController, 3>(group, "CrewType", {128.0f, 308.0f}, {48.0f, 48.0f},
                                         {"CrewManned", "CrewUnmanned", "CrewFlyby"});
    AddText(group, "MissionName", {0.0f, 0.0f}, {40.0f, 200.0f}, 44.0f, HorizontalAlignment::Left)
        .AddComponent<MissionInfoTextController>();
    AddText(group, "MissionYear", {0.0f, 0.0f}, {40.0f, 140.0f}, 40.0f, HorizontalAlignment::Left)
        .AddComponent<MissionYearTextController>();
    // The readout comes before the translator, so the word it writes every frame shows translated.
    engine::GameObject& kind =
        AddText(group, "MissionKind", {0.0f, 0.0f}, {40.0f, 80.0f}, 40.0f, HorizontalAlignment::Left);
    kind.AddComponent<MissionMannedTextController>();
    kind.AddComponent<TextLateTranslator>();
    AddText(group, "Gravity", {0.0f, 0.0f}, {40.0f, 20.0f}, 40.0f, HorizontalAlignment::Left)
        .AddComponent<GravityInfoTextController>();
}

// In flight the panel gives way to one line along the bottom edge, under where the pad comes into view.
void BuildMissionChip(engine::GameObject& canvas)
{
    engine::GameObject& group = AddGroup(canvas, "MissionChipGroup");
    group.AddComponent<ChildrenEnablerForFlight>();
    AddText(group, "MissionChip", {0.0f, 0.0f}, {30.0f, 10.0f}, 30.0f, HorizontalAlignment::Left)
        .AddComponent<MissionChipTextController>();
}

void BuildScoreAndMission(engine::GameObject& canvas)
{
    // The counters change all the time: drawn glyph by glyph, they make no new picture as they do.
    engine::GameObject& points =
        AddText(canvas, "Points", {0.5f, 1.0f}, {0.0f, -60.0f}, 90.0f, HorizontalAlignment::Center);
    points.GetComponent<engine::Text>()->SetDrawnByGlyph(true);
    points.AddComponent<TotalPointsTextController>();
    // Under the points, where the free-fall award never reaches on any screen shape.
    AddLabel(canvas, "FirstRunHint", "Hold to fire the engine", {0.5f, 1.0f}, {0.0f, -205.0f}, 44.0f,
             HorizontalAlignment::Center)
        .AddComponent<FirstRunHint>()
        .Owner()
        .AddComponent<FitTextToScreen>();
    // The same lane says how the attempt ended: the hint is gone by then.
    engine::GameObject& result =
        AddText(canvas, "ResultCard", {0.5f, 1.0f}, {0.0f, -205.0f}, 40.0f, HorizontalAlignment::Center);
    result.AddComponent<ResultCard>();
    AddLabel(canvas, "HighScoreLabel", "BEST", {1.0f, 1.0f}, {-40.0f, -30.0f}, 36.0f,
             HorizontalAlignment::Right);
    AddText(canvas, "HighScore", {1.0f, 1.0f}, {-40.0f, -80.0f}, 44.0f, HorizontalAlignment::Right)
        .AddComponent<HighScoreController>();
    AddLabel(canvas, "LevelLabel", "LEVEL", {0.0f, 1.0f}, {40.0f, -30.0f}, 36.0f, HorizontalAlignment::Left);
    AddText(canvas, "Level", {0.0f, 1.0f}, {40.0f, -80.0f}, 44.0f, HorizontalAlignment::Left)
        .AddComponent<LevelTextController>();

    BuildMissionPanel(canvas);
    BuildMissionChip(canvas);
    // The game's name over the menu it opens on, gone once play starts.
    engine::GameObject& title =
        AddText(canvas, "Title", {0.5f, 1.0f}, {0.0f, -300.0f}, 100.0f, HorizontalAlignment::Center);
    title.GetComponent<engine::Text>()->SetText("SOFTLAND");
    title.GetComponent<engine::Text>()->SetColor(HudPalette::Info);
    title.AddComponent<EnableTextForOpeningMenu>();

    engine::GameObject& freeFall = AddText(canvas, "FreeFall", {0.5f, 1.0f}, {0.0f, kFreeFallOffset},
                                           kFreeFallFontSize, HorizontalAlignment::Center);
    freeFall.GetComponent<engine::Text>()->SetDrawnByGlyph(true);
    // Gone before the landing award shows in the lane under it.
    freeFall.AddComponent<FreeFallTextController>().TimeToRemove = 0.3f;
}

void BuildSpeedometer(engine::GameObject& canvas)
{
    engine::GameObject& dial = canvas.CreateChild("Speedometer");
    Place(dial, {1.0f, 0.0f}, {-30.0f, 30.0f}, {kDialSize, kDialSize});
    // The dial's arc is drawn for the controller's angles: the collision speed is always at the same
    // angle, so one picture serves every level.
    AddPicture(dial, "SpeedDial");
    engine::GameObject& needle = dial.CreateChild("Needle");
    needle.AddComponent<SpeedometerController>();
    engine::RectTransform& rect = needle.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.5f, 0.5f};
    rect.AnchorMax = {0.5f, 0.5f};
    rect.Pivot = {0.0f, 0.5f};
    rect.SizeDelta = FromLayout({kDialSize * 0.46f, 16.0f});
    AddPicture(needle, "Needle");
}

// Beside the lander, where the eyes are at the touchdown; placed by its readout every frame.
void BuildSpeedReadout(engine::GameObject& canvas)
{
    engine::GameObject& readout = canvas.CreateChild("LanderSpeed");
    engine::RectTransform& rect = engine::AddPinnedRect(readout, {0.0f, 0.0f}, {0.0f, 0.0f}, {160.0f, 30.0f});
    rect.Pivot = {0.0f, 0.5f};
    engine::Text& text = AddTextComponent(readout, 20.0f, HorizontalAlignment::Left);
    text.SetDrawnByGlyph(true);
    readout.AddComponent<LanderSpeedReadout>();
}

// The first landing mission's lessons, in a lane under the falling lander; they are over before the
// approach sweeps the lander down the screen.
void BuildFlightLessons(engine::GameObject& canvas)
{
    engine::GameObject& lessons =
        AddText(canvas, "FlightLessons", {0.5f, 0.5f}, {0.0f, 60.0f}, 40.0f, HorizontalAlignment::Center);
    lessons.GetComponent<engine::Text>()->SetColor(HudPalette::Info);
    lessons.AddComponent<FlightLessons>();
}

void BuildEngineBudget(engine::GameObject& canvas)
{
    AddLabel(canvas, "EngineLabel", "ENGINE", {1.0f, 0.0f}, {-30.0f, 330.0f}, 32.0f,
             HorizontalAlignment::Right)
        .AddComponent<FuelTextController>();
    engine::GameObject& gauge = canvas.CreateChild("EngineBudget");
    Place(gauge, {1.0f, 0.0f}, {-30.0f, 280.0f}, {260.0f, 26.0f});
    AddPicture(gauge, "EngineBudgetFrame");
    engine::GameObject& fill = gauge.CreateChild("EngineBudgetFill");
    engine::RectTransform& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.AnchorMin = {0.0f, 0.0f};
    fillRect.AnchorMax = {1.0f, 1.0f};
    fillRect.SizeDelta = {0.0f, 0.0f};
    EngineBudgetGauge& budget = gauge.AddComponent<EngineBudgetGauge>();
    budget.Fill = &fillRect;
    budget.FillImage = &AddPicture(fill, "EngineBudgetFill");
}

engine::GameObject& AwardTemplate(engine::Engine& engine, std::string name, engine::Vec2 anchor, float lines)
{
    engine::GameObject& award = engine.CreateTemplate(std::move(name));
    engine::RectTransform& rect = award.AddComponent<engine::RectTransform>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = {0.5f, 0.5f};
    rect.SizeDelta = {kCanvasSize.x, kAwardFontSize * kAwardRectPerFontSize * lines};
    engine::Text& text = AddTextComponent(award, kAwardFontSize, HorizontalAlignment::Center);
    // Hidden until the text's own life shows it.
    text.SetColor({HudPalette::TextWhite.r, HudPalette::TextWhite.g, HudPalette::TextWhite.b, 0.0f});
    return award;
}

// The award texts stand over the canvas's lower edge, their height following the world point; the
// near-miss and bonus texts stand right of the lander, the others over it.
void BuildAwardTexts(engine::Engine& engine, engine::GameObject& canvas)
{
    engine::GameObject& frame = canvas.CreateChild("AwardTexts");
    engine::RectTransform& rect = frame.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.5f, 0.0f};
    rect.AnchorMax = {0.5f, 1.0f};
    rect.Pivot = {0.5f, 0.0f};
    rect.SizeDelta = {kCanvasSize.x, 0.0f};

    // The near-miss and bonus texts' offsets put them this far right of the lander, at the middle.
    const float besideLander = 0.5f - 100.0f / kCanvasSize.x;
    engine::GameObject& soClose = AwardTemplate(engine, "SoCloseText", {besideLander, 0.0f}, 1.0f);
    soClose.GetComponent<engine::Text>()->SetText("NEAR MISS +50");
    soClose.AddComponent<SoCloseController>().HighestAnchoredHeight = kHighestFollowingAward;
    soClose.AddComponent<TextLateTranslator>();
    // Above the menu's buttons and under the result card's lane.
    engine::GameObject& landing = AwardTemplate(engine, "GoodLandingText", {0.5f, 0.78f}, 2.0f);
    landing.GetComponent<engine::Text>()->SetFontSize(kAwardFontSize * 1.1f);
    landing.AddComponent<GoodLandingController>();
    engine::GameObject& boost = AwardTemplate(engine, "BoostText", {0.5f, 0.0f}, 1.0f);
    boost.AddComponent<BoostTextController>();

    GameplayTextManager& gameplay = frame.AddComponent<GameplayTextManager>();
    gameplay.m_SoCloseText = &soClose;
    gameplay.m_GoodLandingText = &landing;
    gameplay.m_BoostText = &boost;

    engine::GameObject& bonus = AwardTemplate(engine, "BonusPointsText", {besideLander, 0.0f}, 1.0f);
    bonus.GetComponent<engine::Text>()->SetText("+100");
    bonus.AddComponent<BonusPointsTextController>().HighestAnchoredHeight = kHighestFollowingAward;
    frame.AddComponent<BonusPointsTextManager>().m_SoCloseText = &bonus;
}
} // namespace

void BuildHudUi(engine::Engine& engine)
{
    engine::GameObject& canvas = engine.CreateObject("HudCanvas");
    engine::Canvas& hud = canvas.AddComponent<engine::Canvas>();
    hud.ReferenceResolution = kCanvasSize;
    hud.MatchWidthOrHeight = 1.0f;
    // Beneath the menu, which must stay on top.
    hud.SortingOrder = -1;
    canvas.AddComponent<engine::RectTransform>();

    BuildScoreAndMission(canvas);
    BuildSpeedometer(canvas);
    BuildSpeedReadout(canvas);
    BuildFlightLessons(canvas);
    BuildEngineBudget(canvas);
    BuildAwardTexts(engine, canvas);
}

} // namespace game
