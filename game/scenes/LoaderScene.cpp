#include "game/scenes/LoaderScene.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/loading/DraftPictureSwap.h"
#include "game/loading/LoadingCanvasFadeout.h"
#include "game/loading/LoadingSceneController.h"
#include "game/loading/SceneIndex.h"

namespace game
{
namespace
{
// Above every canvas of the later scenes, so the main menu appears only as the canvas fades.
constexpr int kLoadingCanvasOrder = 1000;
constexpr float kLogoSize = 640.0f;
constexpr const char* kBackgroundPicture = "LoadingBackground";
constexpr const char* kLogoPicture = "LoadingLogo";

// The object takes its picture's name. The first frame shows the base-density copy, the next ones the
// screen's.
engine::GameObject& AddImage(engine::GameObject& parent, const std::string& name)
{
    engine::GameObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::UiImage>().SetSprite(parent.GetEngine().Pictures().GetDraft(name).image);
    object.AddComponent<DraftPictureSwap>().PictureName = name;
    return object;
}
} // namespace

std::vector<std::string> LoaderScenePictures()
{
    return {kBackgroundPicture, kLogoPicture};
}

void BuildLoaderScene(engine::Engine& engine, std::shared_ptr<const LoaderSettings> settings)
{
    engine::GameObject& camera = engine.CreateObject("LoaderCamera");
    camera.AddComponent<engine::Camera>().BackgroundColor = {0.01f, 0.01f, 0.05f, 1.0f};

    engine::GameObject& loader = engine.CreateObject("LoadingSceneController");
    engine::Canvas& canvas = loader.AddComponent<engine::Canvas>();
    canvas.MatchWidthOrHeight = 0.5f;
    canvas.SortingOrder = kLoadingCanvasOrder;
    loader.AddComponent<engine::RectTransform>();

    engine::GameObject& background = AddImage(loader, kBackgroundPicture);
    engine::RectTransform& fill = *background.GetComponent<engine::RectTransform>();
    fill.AnchorMin = {0.0f, 0.0f};
    fill.AnchorMax = {1.0f, 1.0f};
    fill.SizeDelta = {0.0f, 0.0f};
    engine::GameObject& logo = AddImage(loader, kLogoPicture);
    logo.GetComponent<engine::RectTransform>()->SizeDelta = {kLogoSize, kLogoSize};

    loader.AddComponent<LoadingSceneController>().Settings = std::move(settings);
    LoadingCanvasFadeout& fadeout = loader.AddComponent<LoadingCanvasFadeout>();
    fadeout.LogoImageToControl = &logo;
    fadeout.BackgroundImageToControl = &background;
    // Logo then background in half a second in all: the menu is what the player came for.
    fadeout.FadeOutSpeed = 4.0f;
    fadeout.SetEnabled(false);
}

void RegisterLoaderScene(engine::Engine& engine, const std::shared_ptr<const LoaderSettings>& settings)
{
    engine.RegisterScene(LoaderSceneIndex, "Loader",
                         [settings](engine::Engine& target) { BuildLoaderScene(target, settings); });
}

} // namespace game
