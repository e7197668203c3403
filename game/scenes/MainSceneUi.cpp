#include "game/scenes/MainSceneUi.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/FitTextToScreen.h"
#include "game/hud/MenuArrival.h"
#include "game/hud/MenuButtonLook.h"
#include "game/hud/MenuButtonWidgets.h"
#include "game/hud/MenuGroupWidgets.h"
#include "game/hud/MenuSelfDisablers.h"
#include "game/hud/MenuTextWidgets.h"
#include "game/hud/MissionBestList.h"
#include "game/hud/NoticeExplanation.h"
#include "game/hud/NumberLineText.h"
#include "game/hud/TextLateTranslator.h"
#include "game/mission/EventDirector.h"
#include "game/mission/LevelManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{
namespace
{
// The canvas is laid out for 1080 × 1920 and scaled mostly by the height, which leaves at least 890 units
// of width on a 9:21 phone and 1350 units of height in a 16:9 desktop window: a wide window's menu keeps
// the same share of the height as a phone's, under the title and over the landed lander.
constexpr float kMenuMatchWidthOrHeight = 0.7f;
constexpr float kWideButtonWidth = 720.0f;
constexpr float kRowButtonWidth = 400.0f;
// 130 units are 130 pixels on a 1080-wide phone, above 48 dp at its usual 2.6 pixels per dp.
constexpr float kButtonHeight = 130.0f;
constexpr float kStartButtonHeight = 150.0f;
// The buttons stand above the centre: the landed lander, a third of the way up the screen, stays in view
// under them.
constexpr float kStartY = 250.0f;

engine::Text& AddText(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                      engine::Vec2 position, float fontSize, engine::HorizontalAlignment alignment)
{
    engine::GameObject& object = parent.CreateChild(std::move(name));
    engine::AddPinnedRect(object, anchor, position, {1000.0f, fontSize * 2.6f});
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment({alignment, engine::VerticalAlignment::Middle});
    return text;
}

engine::Text& AddCentredLine(engine::GameObject& parent, const std::string& words, float y, float fontSize)
{
    engine::Text& text =
        AddText(parent, words, {0.5f, 0.5f}, {0.0f, y}, fontSize, engine::HorizontalAlignment::Center);
    text.SetText(words);
    return text;
}

std::shared_ptr<const engine::Image> Picture(engine::Engine& engine, std::string_view name)
{
    return engine.Pictures().Get(name).image;
}

struct ButtonLayout
{
    std::string label;
    std::string_view command;
    engine::Vec2 position;
    engine::Vec2 size{kWideButtonWidth, kButtonHeight};
    float fontSize = 52.0f;
    // Drawn at the button's size.
    std::string_view picture = "ButtonWide";
};

// Adds a component that rewrites a button's caption. It comes before the caption's translator, so that
// what it writes shows translated in the same frame.
using CaptionWriter = void (*)(engine::GameObject& caption);

// A button that runs a menu command of the scene's director, found when clicked; a click that runs nothing
// is logged, so a broken binding shows.
engine::GameObject& AddButton(engine::GameObject& parent, const ButtonLayout& layout, engine::Engine& engine,
                              CaptionWriter addCaptionWriter = nullptr)
{
    engine::GameObject& object = parent.CreateChild(layout.label);
    engine::AddPinnedRect(object, {0.5f, 0.5f}, layout.position, layout.size);
    engine::UiImage& image = object.AddComponent<engine::UiImage>();
    image.SetSprite(Picture(engine, layout.picture));
    image.SetColor(MenuButtonLook::Idle);
    engine::Button& button = object.AddComponent<engine::Button>();
    button.OnClick.Subscribe(
        [&engine, command = layout.command]
        {
            if (EventDirector* director = engine.FindComponent<EventDirector>())
                director->RunCommand(command);
            else
                engine::Log::Error("No menu director in this scene for the command " + std::string(command));
        });
    object.AddComponent<MenuButtonLook>();
    engine::GameObject& caption = object.CreateChild("Caption");
    engine::RectTransform& rect = caption.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    engine::Text& text = caption.AddComponent<engine::Text>();
    text.SetText(layout.label);
    text.SetFontSize(layout.fontSize);
    text.SetAlignment({engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle});
    if (addCaptionWriter)
        addCaptionWriter(caption);
    caption.AddComponent<TextLateTranslator>();
    return object;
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

// Over the start button: a special level's notice, and under it what the notice means.
constexpr float kNoticeY = 410.0f;
constexpr float kExplanationDrop = 48.0f;

template <class Notice>
engine::Text& AddSpecialLevelNotice(engine::GameObject& menu, const std::string& words,
                                    const std::string& meaning)
{
    engine::Text& text = AddCentredLine(menu, words, kNoticeY, 48.0f);
    text.SetColor({1.0f, 0.55f, 0.3f, 1.0f});
    text.Owner().AddComponent<Notice>();
    text.Owner().AddComponent<TextLateTranslator>();
    engine::Text& line = AddCentredLine(menu, meaning, kNoticeY - kExplanationDrop, 34.0f);
    line.Owner().AddComponent<TextLateTranslator>();
    line.Owner().AddComponent<FitTextToScreen>();
    line.Owner().AddComponent<NoticeExplanation>().Notice = engine::Ref<engine::Text>(&text);
    return line;
}

engine::GameObject& AddMenu(engine::GameObject& canvas, engine::Engine& engine)
{
    engine::GameObject& menu = AddGroup(canvas, "Menu");
    AddSpecialLevelNotice<EnableTextForHardcoreMenu>(menu, "HARDCORE MISSION", "Everything runs 35% faster");
    engine::Text& manual = AddSpecialLevelNotice<EnableTextForManualApproach>(
        menu, "MANUAL LANDING", "Near the ground you drift over rocks: hover, then set down");
    // A transmission error can come with a manual landing: then its pair stands above the other.
    NoticeExplanation& interference =
        *AddSpecialLevelNotice<EnableTextForTransmissionErrorMenu>(menu, "TRANSMISSION ERROR",
                                                                   "The picture breaks up: trust the numbers")
             .Owner()
             .GetComponent<NoticeExplanation>();
    interference.SharesTheSpotWith =
        engine::Ref<engine::Text>(manual.Owner().GetComponent<NoticeExplanation>()->Notice.Get());
    interference.StackOffset = 100.0f;

    // The start button shows with the menu by its own picture, button and caption.
    engine::GameObject& start = AddButton(menu,
                                          {"START",
                                           "OnStartNewGame",
                                           {0.0f, kStartY},
                                           {kWideButtonWidth, kStartButtonHeight},
                                           60.0f,
                                           "ButtonStart"},
                                          engine);
    start.AddComponent<EnableButtonImageForMenu>();
    start.AddComponent<ChangePlayButtonAfterNewLevel>().AlternateImage =
        Picture(engine, "ButtonStartNewLevel");
    engine::GameObject& startCaption = *start.Children().front();
    startCaption.AddComponent<EnableTextForMenu>();

    engine::GameObject& buttons = AddGroup(menu, "MenuButtons");
    buttons.AddComponent<ChildrenEnablerForMenu>();
    // The level switches sit one level deeper, so the switch of the whole row leaves their own rule alone.
    engine::GameObject& switches = AddGroup(buttons, "LevelSwitches");
    const float rowOffset = (kRowButtonWidth + 40.0f) * 0.5f;
    AddButton(switches,
              {"< PREVIOUS",
               "MoveToPrevPlanet",
               {-rowOffset, kStartY - 155.0f},
               {kRowButtonWidth, kButtonHeight},
               44.0f,
               "ButtonRow"},
              engine)
        .AddComponent<DisableOnFirstPlanet>();
    AddButton(switches,
              {"NEXT >",
               "MoveToNextPlanet",
               {rowOffset, kStartY - 155.0f},
               {kRowButtonWidth, kButtonHeight},
               44.0f,
               "ButtonRow"},
              engine)
        .AddComponent<DisableOnLastPlanet>();

    // The caption says the switch's state in words; the lamp shows it too.
    engine::GameObject& music =
        AddButton(buttons, {"MUSIC: ON", "OnToggleMusic", {0.0f, kStartY - 295.0f}}, engine,
                  [](engine::GameObject& caption)
                  {
                      MusicSwitchCaption& words = caption.AddComponent<MusicSwitchCaption>();
                      words.WordsForOn = "MUSIC: ON";
                      words.WordsForOff = "MUSIC: OFF";
                  });
    // Named for what it does, whichever state its caption shows.
    music.SetName("MUSIC ON/OFF");
    engine::GameObject& lamp = music.CreateChild("MusicLamp");
    engine::AddPinnedRect(lamp, {0.0f, 0.5f}, {30.0f, 0.0f}, {44.0f, 44.0f});
    lamp.AddComponent<engine::UiImage>();
    MusicToggleController& toggle = lamp.AddComponent<MusicToggleController>();
    toggle.m_ImageForOn = Picture(engine, "MusicOn");
    toggle.m_ImageForOff = Picture(engine, "MusicOff");

    engine::Text& notSaving = AddCentredLine(menu, "PROGRESS IS NOT BEING SAVED", 330.0f, 36.0f);
    // Pale, to read over the warm skies the special-level notices' orange would sink into.
    notSaving.SetColor({1.0f, 0.86f, 0.62f, 1.0f});
    notSaving.SetEnabled(false);
    notSaving.Owner().AddComponent<EnableTextWhileNotSaving>();
    notSaving.Owner().AddComponent<TextLateTranslator>();
    return menu;
}

void AddRetryProposal(engine::GameObject& canvas, engine::Engine& engine)
{
    engine::GameObject& proposal = AddGroup(canvas, "RetryProposal");
    proposal.AddComponent<EnableChildrenForRetryProposal>();
    // A dark backing keeps the offer legible over the wreck's particles.
    engine::GameObject& backing = proposal.CreateChild("Backing");
    engine::AddPinnedRect(backing, {0.5f, 0.5f}, {0.0f, 45.0f}, {860.0f, 560.0f});
    // Decoded when a crash first shows it: most flights never do.
    backing.AddComponent<engine::UiImage>().SetSprite(engine.Pictures().GetUndecoded("RetryPanel").image);
    engine::Text& what = AddCentredLine(proposal, "YOU CRASHED", 240.0f, 60.0f);
    what.Owner().AddComponent<TextLateTranslator>();
    engine::Text& offer = AddCentredLine(proposal, "", 155.0f, 44.0f);
    NumberLineText& lower = offer.Owner().AddComponent<NumberLineText>();
    lower.Template = "CONTINUE {0}% CLOSER";
    lower.Number = [](const LevelManager& levels) -> std::optional<long long>
    { return levels.PercentageForRestart(); };
    AddButton(proposal, {"CONTINUE (VIDEO)", "StartShowingRewardedVideo", {0.0f, 20.0f}}, engine);
    AddButton(proposal, {"NO, THANKS", "CloseRetryProposal", {0.0f, -150.0f}}, engine);
}
// Every mission flown with its best, in two columns of twelve between the title and the total.
void AddMissionColumns(engine::GameObject& closing)
{
    constexpr int kPerColumn = 12;
    constexpr float kColumnWidth = 470.0f;
    for (int column = 0; column < 2; ++column)
    {
        engine::GameObject& list = closing.CreateChild("MissionBests" + std::to_string(column + 1));
        const float x = (column == 0 ? -0.5f : 0.5f) * (kColumnWidth + 20.0f);
        engine::AddPinnedRect(list, {0.5f, 0.5f}, {x, 160.0f}, {kColumnWidth, 520.0f});
        engine::Text& text = list.AddComponent<engine::Text>();
        text.SetFontSize(32.0f);
        text.SetAlignment({engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top});
        MissionBestList& missions = list.AddComponent<MissionBestList>();
        missions.First = column * kPerColumn;
        missions.Last = missions.First + kPerColumn;
    }
}

// Shown in place of the menu, which waits behind it for the player to leave. Its lines stand as one block
// round the centre, short enough for a landscape window's canvas, about 1360 units tall.
void AddClosingScreen(engine::GameObject& canvas, engine::GameObject& menu, engine::Engine& engine)
{
    engine::GameObject& closing = AddGroup(canvas, "ClosingScreen");
    closing.AddComponent<EnableChildrenForClosingScreen>().Covered = engine::Ref<engine::GameObject>(&menu);
    engine::GameObject& backing = closing.CreateChild("Backing");
    engine::RectTransform& rect = backing.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    backing.AddComponent<engine::UiImage>().SetSprite(Picture(engine, "ScreenDim"));
    engine::Text& title = AddCentredLine(closing, "ALL MISSIONS COMPLETED", 560.0f, 52.0f);
    title.SetColor({1.0f, 0.85f, 0.4f, 1.0f});
    title.Owner().AddComponent<TextLateTranslator>();
    AddCentredLine(closing, "You have flown every mission", 470.0f, 44.0f)
        .Owner()
        .AddComponent<TextLateTranslator>();
    AddMissionColumns(closing);
    NumberLineText& score =
        AddCentredLine(closing, "", -160.0f, 52.0f).Owner().AddComponent<NumberLineText>();
    score.Template = "TOTAL SCORE: {0}";
    // The stored scores are read only while the screen is up; they do not change behind the menu.
    score.Number = [](const LevelManager& levels) -> std::optional<long long>
    {
        if (!levels.ShowClosingScreen())
            return std::nullopt;
        return levels.CampaignScore();
    };
    constexpr engine::Vec2 kClosingButtonSize{860.0f, kButtonHeight};
    AddButton(closing, {"BACK TO MENU", "CloseClosingScreen", {0.0f, -340.0f}, kClosingButtonSize, 48.0f},
              engine);
    AddButton(closing,
              {"REPLAY FROM MISSION 1", "ReplayFirstMission", {0.0f, -500.0f}, kClosingButtonSize, 48.0f},
              engine);
}
// The pause button in flight, under the best score in the corner away from the lander's column, and the
// panel it opens; on a canvas of their own, which the menu's arrival never fades.
void AddFlightPause(engine::Engine& engine)
{
    engine::GameObject& canvas = engine.CreateObject("PauseCanvas");
    engine::Canvas& layer = canvas.AddComponent<engine::Canvas>();
    layer.MatchWidthOrHeight = kMenuMatchWidthOrHeight;
    layer.SortingOrder = 1;
    canvas.AddComponent<engine::RectTransform>();

    engine::GameObject& inFlight = AddGroup(canvas, "InFlight");
    inFlight.AddComponent<ChildrenEnablerForFlight>();
    engine::GameObject& button = AddButton(
        inFlight, {"II", "PauseFlight", {-30.0f, -210.0f}, {120.0f, 120.0f}, 48.0f, "ButtonRow"}, engine);
    engine::RectTransform& rect = *button.GetComponent<engine::RectTransform>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {1.0f, 1.0f};
    // A sign, not a word: nothing to translate.
    if (TextLateTranslator* translator = button.Children().front()->GetComponent<TextLateTranslator>())
        translator->RemoveSelf();

    engine::GameObject& paused = AddGroup(canvas, "FlightPause");
    paused.AddComponent<EnableChildrenForFlightPause>();
    engine::GameObject& dim = paused.CreateChild("Backing");
    engine::RectTransform& dimRect = dim.AddComponent<engine::RectTransform>();
    dimRect.AnchorMin = {0.0f, 0.0f};
    dimRect.AnchorMax = {1.0f, 1.0f};
    dimRect.SizeDelta = {0.0f, 0.0f};
    dim.AddComponent<engine::UiImage>().SetSprite(Picture(engine, "ScreenDim"));
    AddCentredLine(paused, "PAUSED", 250.0f, 64.0f).Owner().AddComponent<TextLateTranslator>();
    AddButton(paused, {"RESUME", "ResumeFlight", {0.0f, 80.0f}}, engine);
    AddButton(paused, {"BACK TO MENU", "LeaveFlightForMenu", {0.0f, -80.0f}}, engine);
}
} // namespace

void BuildMainSceneUi(engine::Engine& engine)
{
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().MatchWidthOrHeight = kMenuMatchWidthOrHeight;
    canvas.AddComponent<engine::RectTransform>();
    engine::GameObject& menu = AddMenu(canvas, engine);
    canvas.AddComponent<MenuArrival>().Slid =
        engine::Ref<engine::RectTransform>(menu.GetComponent<engine::RectTransform>());
    AddRetryProposal(canvas, engine);
    AddClosingScreen(canvas, menu, engine);
    AddFlightPause(engine);
}

} // namespace game
