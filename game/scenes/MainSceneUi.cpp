#include "game/scenes/MainSceneUi.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/HudReadout.h"
#include "game/hud/MenuPanel.h"
#include "game/hud/TextLateTranslator.h"
#include "game/mission/EventDirector.h"

#include <string>
#include <string_view>

namespace game
{
namespace
{
engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size)
{
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = anchor;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

engine::Text& AddText(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                      engine::Vec2 position, float fontSize, engine::HorizontalAlignment alignment)
{
    engine::GameObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, position, {1000.0f, fontSize * 2.6f});
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment({alignment, engine::VerticalAlignment::Middle});
    return text;
}

// A button that runs a menu command of the scene's director, found when clicked; a click that runs nothing
// is logged, so a broken binding shows.
engine::GameObject& AddButton(engine::GameObject& parent, const std::string& label, std::string_view command,
                              engine::Vec2 position, engine::Engine& engine)
{
    engine::GameObject& object = parent.CreateChild(label);
    // Wide enough for the longest caption of every language.
    Place(object, {0.5f, 0.5f}, position, {720.0f, 150.0f});
    object.AddComponent<engine::UiImage>().SetColor({0.1f, 0.12f, 0.2f, 0.85f});
    engine::Button& button = object.AddComponent<engine::Button>();
    button.OnClick.Subscribe(
        [&engine, command]
        {
            if (EventDirector* director = engine.FindComponent<EventDirector>())
                director->RunCommand(command);
            else
                engine::Log::Error("No menu director in this scene for the command " + std::string(command));
        });
    engine::GameObject& caption = object.CreateChild("Caption");
    engine::RectTransform& rect = caption.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    engine::Text& text = caption.AddComponent<engine::Text>();
    text.SetText(label);
    text.SetFontSize(56.0f);
    text.SetAlignment({engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle});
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
} // namespace

void BuildMainSceneUi(engine::Engine& engine)
{
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().MatchWidthOrHeight = 0.5f;
    canvas.AddComponent<engine::RectTransform>();

    // The readout comes before the texts' translators, so the words it writes every frame show translated.
    HudReadout& hud = canvas.AddComponent<HudReadout>();
    hud.PointsText =
        &AddText(canvas, "Points", {0.5f, 1.0f}, {0.0f, -60.0f}, 90.0f, engine::HorizontalAlignment::Center);
    engine::Text& bestLabel = AddText(canvas, "HighScoreLabel", {1.0f, 1.0f}, {-40.0f, -30.0f}, 36.0f,
                                      engine::HorizontalAlignment::Right);
    bestLabel.SetText("BEST");
    bestLabel.Owner().AddComponent<TextLateTranslator>();
    hud.HighScoreText = &AddText(canvas, "HighScore", {1.0f, 1.0f}, {-40.0f, -80.0f}, 44.0f,
                                 engine::HorizontalAlignment::Right);
    hud.MissionText =
        &AddText(canvas, "Mission", {0.0f, 0.0f}, {40.0f, 140.0f}, 44.0f, engine::HorizontalAlignment::Left);
    engine::Text& kind = AddText(canvas, "MissionKind", {0.0f, 0.0f}, {40.0f, 80.0f}, 44.0f,
                                 engine::HorizontalAlignment::Left);
    kind.Owner().AddComponent<TextLateTranslator>();
    hud.MissionKindText = &kind;
    hud.GravityText =
        &AddText(canvas, "Gravity", {0.0f, 0.0f}, {40.0f, 20.0f}, 44.0f, engine::HorizontalAlignment::Left);

    MenuPanel& panel = canvas.AddComponent<MenuPanel>();
    engine::GameObject& menu = AddGroup(canvas, "Menu");
    AddButton(menu, "START", "OnStartNewGame", {0.0f, 0.0f}, engine);
    panel.PreviousButton = &AddButton(menu, "< PREVIOUS", "MoveToPrevPlanet", {0.0f, -190.0f}, engine);
    panel.NextButton = &AddButton(menu, "NEXT >", "MoveToNextPlanet", {0.0f, -380.0f}, engine);
    AddButton(menu, "MUSIC ON/OFF", "OnToggleMusic", {0.0f, -570.0f}, engine);
    panel.MenuGroup = &menu;

    engine::GameObject& proposal = AddGroup(canvas, "RetryProposal");
    AddButton(proposal, "CONTINUE (VIDEO)", "StartShowingRewardedVideo", {0.0f, 0.0f}, engine);
    AddButton(proposal, "NO, THANKS", "CloseRetryProposal", {0.0f, -190.0f}, engine);
    panel.ProposalGroup = &proposal;
    proposal.SetActive(false);
}

} // namespace game
