#include "game/scenes/MainScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/hud/TranslationManager.h"
#include "game/lander/CloseColliderStub.h"
#include "game/lander/InputHandler.h"
#include "game/lander/LanderCollisionHandler.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
#include "game/mission/GameLogic.h"
#include "game/mission/LevelManager.h"
#include "game/scenes/HudUi.h"
#include "game/scenes/LanderEffects.h"
#include "game/scenes/MainSceneUi.h"
#include "game/scenes/PlaceholderArt.h"
#include "game/scenes/SceneIndex.h"
#include "game/scenes/SceneShapes.h"
#include "game/scenes/ServiceManagers.h"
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
constexpr engine::Color kSoilColor{0.3f, 0.27f, 0.25f, 1.0f};

void AddSprite(engine::GameObject& object, std::shared_ptr<const engine::Image> picture, float pixelsPerUnit,
               int sortingOrder)
{
    engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.Sprite = engine::Sprite::FromImage(std::move(picture), pixelsPerUnit);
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
    provider.Fetcher = MakeAdFetcher(setup, engine.Config().assetsRoot, engine.MainThread());
}

void BuildManagers(engine::Engine& engine, const GameContent& content)
{
    BuildServiceManagers(engine);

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

void BuildLander(engine::Engine& engine)
{
    engine::GameObject& particles = engine.CreateTemplate("RockDestructionParticles");

    engine::GameObject& lander = engine.CreateObject("Lander");
    engine::Rigidbody& body = lander.AddComponent<engine::Rigidbody>();
    body.SetMass(LanderFlightModel::LanderMass);
    LanderController& controller = lander.AddComponent<LanderController>();
    controller.RockDestructionParticles = &particles;
    lander.AddComponent<LanderCollisionHandler>();

    AddSprite(lander, PlaceholderArt::Lander(64, 80), 40.0f, 10);

    engine::GameObject& collider = lander.CreateChild("LanderCollider");
    collider.AddComponent<engine::MeshCollider>().SetSharedMesh(RectangleMesh(kLanderWidth, kLanderHeight));

    engine::GameObject& camera = engine.CreateObject("GameCamera");
    camera.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
    camera.AddComponent<engine::Camera>().BackgroundColor = {0.02f, 0.02f, 0.08f, 1.0f};
    camera.AddComponent<LanderFollowingCamera>().UseSmoothFollowing = true;

    BuildLanderEffects(engine, lander, camera);
}

void AddSoilPiece(engine::GameObject& ground, float fromX, float toX)
{
    const engine::Vec3 center{(fromX + toX) * 0.5f, kGroundTop - kGroundDepth * 0.5f, 0.0f};
    engine::BoxCollider& collider = ground.AddComponent<engine::BoxCollider>();
    collider.SetCenter(center);
    collider.SetSize({toX - fromX, kGroundDepth, 1.0f});

    engine::GameObject& soil = ground.CreateChild("Soil");
    soil.GetTransform().SetLocalPosition(center);
    // One texel per ten units is plenty for a plain colour.
    AddSprite(soil, PlaceholderArt::Rectangle(static_cast<int>((toX - fromX) * 0.1f), 1, kSoilColor), 0.1f,
              0);
}

// The pad, and solid ground on either side of it as far as the lander can drift; the ground's own
// controller makes touching it a crash and bounds the attempt to the space above it.
void BuildGround(engine::Engine& engine)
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
    AddSprite(pad, PlaceholderArt::Rectangle(static_cast<int>(kPadWidth), 1, {0.45f, 0.42f, 0.4f, 1.0f}),
              1.0f, 0);
}

// A rock with the two-stage colliders: a coarse trigger sphere, and the exact shape that it arms.
void BuildRock(engine::GameObject& parent, engine::Vec3 position, float radius)
{
    engine::GameObject& rock = parent.CreateChild("Rock");
    rock.GetTransform().SetLocalPosition(position);
    rock.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::MeshCollider& exact = rock.AddComponent<engine::MeshCollider>();
    exact.SetSharedMesh(RegularPolygonMesh(radius, 7));
    exact.SetIsTrigger(true);
    exact.SetEnabled(false);
    engine::SphereCollider& coarse = rock.AddComponent<engine::SphereCollider>();
    coarse.SetRadius(radius + 0.03f);
    coarse.SetIsTrigger(true);
    rock.AddComponent<CloseColliderStub>();
    AddSprite(rock, PlaceholderArt::Disc(96, {0.55f, 0.45f, 0.38f, 1.0f}), 48.0f / radius, 5);
}

void BuildObstacles(engine::Engine& engine)
{
    // Beside the lander's straight fall, so that only a drift or a script brings it close.
    engine::GameObject& field = engine.CreateObject("Obstacles");
    for (int i = 0; i < 6; ++i)
    {
        const float side = i % 2 == 0 ? -7.0f : 7.0f;
        BuildRock(field, {side, 60.0f + 70.0f * static_cast<float>(i), 0.0f}, 1.5f);
    }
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
    AddSprite(collider, PlaceholderArt::Disc(64, {1.0f, 0.85f, 0.2f, 1.0f}), 32.0f, 6);
}
} // namespace

void BuildMainScene(engine::Engine& engine, const GameContent& content)
{
    BuildManagers(engine, content);
    BuildMenu(engine);
    BuildLander(engine);
    BuildGround(engine);
    BuildObstacles(engine);
    BuildBonus(engine, 300.0f);
    BuildHudUi(engine);
    BuildMainSceneUi(engine);
}

void RegisterMainScene(engine::Engine& engine, std::shared_ptr<const GameContent> content)
{
    engine.RegisterScene(MainSceneIndex, "Main",
                         [content](engine::Engine& target) { BuildMainScene(target, *content); });
}

} // namespace game
