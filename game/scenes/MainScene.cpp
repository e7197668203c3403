#include "game/scenes/MainScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/camera/FlybyExit.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/camera/LanderImageRotator.h"
#include "game/hud/MenuSelfDisablers.h"
#include "game/hud/TextLateTranslator.h"
#include "game/hud/TranslationManager.h"
#include "game/lander/CloseColliderStub.h"
#include "game/lander/InputHandler.h"
#include "game/lander/LanderCollisionHandler.h"
#include "game/lander/LanderController.h"
#include "game/lander/LanderPicture.h"
#include "game/loading/SceneIndex.h"
#include "game/mission/EventDirector.h"
#include "game/mission/GameLogic.h"
#include "game/mission/LevelManager.h"
#include "game/scenes/Backdrop.h"
#include "game/scenes/CameraRig.h"
#include "game/scenes/HudUi.h"
#include "game/scenes/LanderEffects.h"
#include "game/scenes/MainSceneUi.h"
#include "game/scenes/SceneShapes.h"
#include "game/scenes/ServiceManagers.h"
#include "game/scenes/WorldSets.h"
#include "game/services/AdMobAdvertisingMicrosystem.h"
#include "game/services/AdvertisingManager.h"
#include "game/services/AudioManager.h"
#include "game/services/DebugAdvertisingMicrosystem.h"
#include "game/world/GroundController.h"

namespace game
{
namespace
{
// The pad is wide: on manual-landing levels the lander drifts sideways all through the landing phase.
constexpr float kPadWidth = 160.0f;
constexpr float kPadCenterX = kPadWidth * 0.25f;
constexpr float kLanderWidth = 1.6f;
constexpr float kLanderHeight = 2.0f;
// The lander's pictures are 64 × 80 base pixels: the lander's size at this scale.
constexpr float kLanderPixelsPerUnit = 40.0f;
constexpr const char* kGenericLander = "Lander_Hexa_Generic";
// The pad's top, where a landed lander's centre rests at height 0.
constexpr float kPadTop = -kLanderHeight * 0.5f;
// The pad stands a little above the ground, so that a lander over the pad's end touches the pad first.
constexpr float kGroundTop = kPadTop - 0.25f;
// The ground reaches this far past each end of the pad: minutes of the landing phase's drift.
constexpr float kGroundReach = 1000.0f;
// Thick enough that no fall within the speed limits gets through it in one physics step.
constexpr float kGroundDepth = 10.0f;
// A lander this far under the ground has left the level through some gap in it.
constexpr float kDepthBelowGround = 20.0f;

void AddSprite(engine::GameObject& object, const engine::Picture& picture, float basePixelsPerUnit,
               int sortingOrder)
{
    engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.Sprite = picture.ToSprite(basePixelsPerUnit);
    renderer.SortingOrder = sortingOrder;
}

void AddAdNetworkProvider(engine::Engine& engine, engine::GameObject& adverts, const AdvertsSetup& setup)
{
    AdMobAdvertisingMicrosystem& provider = adverts.AddComponent<AdMobAdvertisingMicrosystem>();
    provider.AndroidAppIdentifier = "softland-android";
    provider.IOSAppIdentifier = "softland-ios";
    provider.AndroidInterstitialIdentifier = "interstitial";
    provider.IOSInterstitialIdentifier = "interstitial";
    provider.AndroidRewardedIdentifier = "rewarded";
    provider.IOSRewardedIdentifier = "rewarded";
    provider.Fetcher =
        MakeAdFetcher(setup, engine.Config().assetsRoot, engine.Config().picturesRoot, engine.MainThread());
    provider.TextTranslation = TranslateAdvertText;
}

void BuildManagers(engine::Engine& engine, const GameContent& content)
{
    BuildServiceManagers(engine, content.services);

    LevelManager& levels = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
    levels.Levels = content.levels;

    engine::GameObject& audioObject = engine.CreateObject("AudioManager");
    for (int source = 0; source < 3; ++source)
        audioObject.AddComponent<engine::AudioSource>();
    audioObject.AddComponent<AudioManager>().Settings = content.audio;

    engine.CreateObject("TranslationManager").AddComponent<TranslationManager>().ReportedDeviceLanguage =
        content.language;

    engine::GameObject& adverts = engine.CreateObject("AdvertisingManager");
    if (content.adverts.useAdNetwork)
        AddAdNetworkProvider(engine, adverts, content.adverts);
    else
        adverts.AddComponent<DebugAdvertisingMicrosystem>();
    adverts.AddComponent<AdvertisingManager>();
}

void BuildMenu(engine::Engine& engine)
{
    engine::GameObject& menu = engine.CreateObject("EventSystem");
    menu.AddComponent<EventDirector>();
    menu.AddComponent<InputHandler>();
    menu.AddComponent<GameLogic>();
}

engine::GameObject& BuildLander(engine::Engine& engine)
{
    engine::GameObject& particles = engine.CreateTemplate("RockDestructionParticles");

    engine::GameObject& lander = engine.CreateObject("Lander");
    engine::Rigidbody& body = lander.AddComponent<engine::Rigidbody>();
    body.SetMass(LanderFlightModel::LanderMass);
    LanderController& controller = lander.AddComponent<LanderController>();
    controller.RockDestructionParticles = &particles;
    lander.AddComponent<LanderCollisionHandler>();

    // The picture hangs on its own child, so that its wobble leaves the colliders straight.
    engine::GameObject& picture = lander.CreateChild(LanderPictureName);
    // Until the level is known the generic lander shows; its first frame puts on the mission's own.
    AddSprite(picture, engine.Pictures().Get(kGenericLander), kLanderPixelsPerUnit, 10);
    picture.AddComponent<LanderPictureChooser>().BasePixelsPerUnit = kLanderPixelsPerUnit;
    LanderImageRotator& wobble = picture.AddComponent<LanderImageRotator>();
    picture.AddComponent<FlybyExit>();
    wobble.LandingHeight = 0.0f;

    engine::GameObject& collider = lander.CreateChild("LanderCollider");
    collider.AddComponent<engine::MeshCollider>().SetSharedMesh(RectangleMesh(kLanderWidth, kLanderHeight));
    return lander;
}

// On the menu the mission's lander waits on its pad, where the menu's camera looks; it goes when play
// starts, and the real lander falls from its start height.
void BuildMenuLander(engine::Engine& engine)
{
    engine::GameObject& waiting = engine.CreateObject("MenuLander");
    AddSprite(waiting, engine.Pictures().Get(kGenericLander), kLanderPixelsPerUnit, 10);
    waiting.AddComponent<LanderPictureChooser>().BasePixelsPerUnit = kLanderPixelsPerUnit;
    waiting.AddComponent<DisableInMenu>();
}

// The soil's picture is the backdrop's; the ground itself is only its solid shape.
void AddSoilPiece(engine::GameObject& ground, float fromX, float toX)
{
    const engine::Vec3 center{(fromX + toX) * 0.5f, kGroundTop - kGroundDepth * 0.5f, 0.0f};
    engine::BoxCollider& collider = ground.AddComponent<engine::BoxCollider>();
    collider.SetCenter(center);
    collider.SetSize({toX - fromX, kGroundDepth, 1.0f});
}

// The pad, and solid ground on either side of it as far as the lander can drift; the ground's own
// controller makes touching it a crash and bounds the attempt to the space above it.
BackdropGround BuildGround(engine::Engine& engine)
{
    engine::GameObject& ground = engine.CreateObject("Ground");
    GroundController& controller = ground.AddComponent<GroundController>();
    const float padLeft = kPadCenterX - kPadWidth * 0.5f;
    const float padRight = kPadCenterX + kPadWidth * 0.5f;
    controller.LeftEnd = padLeft - kGroundReach;
    controller.RightEnd = padRight + kGroundReach;
    controller.LowestHeight = kGroundTop - kDepthBelowGround;
    AddSoilPiece(ground, controller.LeftEnd, padLeft);
    AddSoilPiece(ground, padRight, controller.RightEnd);

    engine::GameObject& pad = ground.CreateChild("LandingPad");
    pad.GetTransform().SetLocalPosition({kPadCenterX, kPadTop - 0.5f, 0.0f});
    pad.AddComponent<engine::BoxCollider>().SetSize({kPadWidth, 1.0f, 1.0f});
    // Eight pixels a unit, a beacon every eight units: one or two in view at any time.
    AddSprite(pad, engine.Pictures().Get("LandingPad"), 8.0f, 0);
    return {kGroundTop, controller.LeftEnd, controller.RightEnd};
}

void BuildBonus(engine::Engine& engine, float height)
{
    engine::GameObject& pickup = engine.CreateObject("BonusPickup");
    pickup.GetTransform().SetPosition({0.0f, height, 0.0f});
    engine::GameObject& sprite = pickup.CreateChild("BonusPointSprite");
    sprite.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::GameObject& collider = sprite.CreateChild("BonusCollider");
    engine::SphereCollider& sphere = collider.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(1.0f);
    sphere.SetIsTrigger(true);
    AddSprite(collider, engine.Pictures().Get("BonusPickup"), 32.0f, 6);
}
} // namespace

void TranslateAdvertText(engine::GameObject& text)
{
    text.AddComponent<TextLateTranslator>();
}

void BuildMainScene(engine::Engine& engine, const GameContent& content)
{
    BuildManagers(engine, content);
    BuildMenu(engine);
    engine::GameObject& lander = BuildLander(engine);
    engine::GameObject& camera = BuildGameCamera(engine);
    BuildLanderEffects(engine, lander, camera);
    BuildBackdrop(engine, camera, BuildGround(engine));
    // The rocks of the landing phase line the pad the lander drifts along.
    BuildLevelWorld(engine, content.world, kPadTop);
    BuildBonus(engine, 300.0f);
    BuildMenuLander(engine);
    BuildHudUi(engine);
    BuildMainSceneUi(engine);
}

void RegisterMainScene(engine::Engine& engine, const std::shared_ptr<const GameContent>& content)
{
    engine.RegisterScene(MainSceneIndex, "Main",
                         [content](engine::Engine& target) { BuildMainScene(target, *content); });
}

} // namespace game
