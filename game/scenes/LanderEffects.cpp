#include "game/scenes/LanderEffects.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/camera/CrashScreenShake.h"
#include "game/camera/EnableSpriteForThrust.h"
#include "game/camera/FadeInForLanding.h"
#include "game/camera/FlameFlicker.h"
#include "game/camera/FreeFallSpriteEnabler.h"
#include "game/camera/LanderExplosion.h"
#include "game/camera/LanderSpriteColorController.h"
#include "game/camera/LanderThrustParticles.h"
#include "game/camera/ParticlePauseOnApproach.h"
#include "game/camera/ParticleSimulationInFirstUpdate.h"
#include "game/camera/SpriteDisableOnCollision.h"
#include "game/scenes/EffectArt.h"

#include <memory>
#include <string>

namespace game
{
namespace
{
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kAmber{EffectArt::CautionAmber.r, EffectArt::CautionAmber.g,
                               EffectArt::CautionAmber.b, 0.9f};
constexpr engine::Color kRedClear{EffectArt::WarningRed.r, EffectArt::WarningRed.g, EffectArt::WarningRed.b,
                                  0.0f};
// White through amber to nothing: the flame's colours, for the exhaust and the sparks.
const engine::ParticleColorGradient kFireFade{{0.0f, kWhite}, {0.35f, kAmber}, {1.0f, kRedClear}};

// Sorting orders around the lander's picture (10): flame and exhaust behind it, frame, badge and crash
// over it.
// The lander's pictures are drawn at 40 pixels a unit, like its frame.
constexpr float kLanderPixelsPerUnit = 40.0f;
constexpr int kExhaustOrder = 8;
constexpr int kFlameOrder = 9;
constexpr int kBadgeOrder = 11;
constexpr int kFlashOrder = 12;
constexpr int kDebrisOrder = 13;
constexpr int kSparksOrder = 14;
// Over the ground (0), under the rocks (5).
constexpr int kAmbientOrder = 1;

// Particle systems fly along their object's +z; these turn it down or up the screen.
const engine::Quat kPointDown = engine::Quat::AngleAxis(90.0f, {1.0f, 0.0f, 0.0f});
const engine::Quat kPointUp = engine::Quat::AngleAxis(-90.0f, {1.0f, 0.0f, 0.0f});

engine::GameObject& AddChild(engine::GameObject& parent, std::string name, engine::Vec3 position)
{
    engine::GameObject& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(position);
    return child;
}

engine::SpriteRenderer& AddPicture(engine::GameObject& object, const engine::Picture& picture,
                                   float basePixelsPerUnit, int sortingOrder)
{
    engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.Sprite = picture.ToSprite(basePixelsPerUnit);
    renderer.SortingOrder = sortingOrder;
    return renderer;
}

engine::GameObject& BuildFlame(engine::Engine& engine, engine::GameObject& lander)
{
    // Hung from the nozzle under the body, between the legs, so that its flicker lengthens it downwards.
    engine::GameObject& flame = AddChild(lander, "Flame", {0.0f, -0.25f, 0.0f});
    flame.AddComponent<EnableSpriteForThrust>();
    flame.AddComponent<FlameFlicker>();
    engine::SpriteRenderer& picture = flame.AddComponent<engine::SpriteRenderer>();
    picture.Sprite = engine.Pictures().Get(EffectArt::Flame).ToSprite(53.0f, {0.5f, 1.0f});
    picture.SortingOrder = kFlameOrder;
    picture.SetEnabled(false);
    return flame;
}

void BuildExhaust(engine::GameObject& lander)
{
    engine::GameObject& exhaust = AddChild(lander, "ExhaustParticles", {0.0f, -0.6f, 0.0f});
    exhaust.GetTransform().SetLocalRotation(kPointDown);
    // Before the particle system, so that a frame's emission follows that frame's thrust.
    exhaust.AddComponent<LanderThrustParticles>().ThrustFailing = EffectArt::WarningRed;
    engine::ParticleSystem& particles = exhaust.AddComponent<engine::ParticleSystem>();
    particles.SetMaxParticles(64);
    particles.EmissionEnabled = false;
    particles.RateOverTime = 80.0f;
    particles.StartLifetime = 0.4f;
    particles.StartSpeed = 9.0f;
    particles.StartSize = 0.5f;
    particles.ConeAngle = 10.0f;
    particles.ConeRadius = 0.2f;
    particles.ColorOverLifetime = kFireFade;
    particles.SortingOrder = kExhaustOrder;
}

// A short burst that stays where the crash was, whatever the lander does next.
engine::ParticleSystem& AddBurst(engine::GameObject& object, int count, float seconds)
{
    object.AddComponent<LanderExplosion>();
    engine::ParticleSystem& particles = object.AddComponent<engine::ParticleSystem>();
    particles.SetMaxParticles(count);
    particles.PlayOnAwake = false;
    particles.Looping = false;
    particles.Duration = seconds;
    particles.RateOverTime = static_cast<float>(count) / seconds;
    particles.SimulationSpace = engine::ParticleSimulationSpace::World;
    // The crash slows the game to a stop behind the menu; the wreck's burst plays out on real time.
    particles.UseUnscaledTime = true;
    // A point source spreading over the whole half-sphere: seen from the camera, a burst all round.
    particles.ConeRadius = 0.0f;
    particles.ConeAngle = 90.0f;
    return particles;
}

void BuildExplosion(engine::Engine& engine, engine::GameObject& lander)
{
    engine::ParticleSystem& flash = AddBurst(AddChild(lander, "ExplosionFlash", {}), 12, 0.05f);
    flash.StartLifetime = 0.5f;
    flash.StartSpeed = 2.5f;
    flash.StartSize = 1.6f;
    flash.ColorOverLifetime = kFireFade;
    flash.SortingOrder = kFlashOrder;

    engine::ParticleSystem& sparks = AddBurst(AddChild(lander, "ExplosionSparks", {}), 60, 0.12f);
    sparks.StartLifetime = 0.9f;
    sparks.StartSpeed = 12.0f;
    sparks.StartSize = 0.4f;
    sparks.GravityModifier = 0.15f;
    sparks.ColorOverLifetime = kFireFade;
    sparks.SortingOrder = kSparksOrder;

    engine::ParticleSystem& debris = AddBurst(AddChild(lander, "ExplosionDebris", {}), 18, 0.08f);
    debris.StartLifetime = 1.6f;
    debris.StartSpeed = 6.0f;
    debris.StartSize = 0.5f;
    debris.GravityModifier = 0.4f;
    debris.ColorOverLifetime = {{0.0f, kWhite}, {0.7f, kWhite}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    debris.SortingOrder = kDebrisOrder;
    auto shards = std::make_shared<engine::Material>("Unlit");
    shards->SetMainTexture({engine.Pictures().Get(EffectArt::DebrisShard).image});
    shards->SetColor(engine::Material::ColorName, kWhite);
    debris.SharedMaterial = std::move(shards);
}

// Steady around the wobbling picture, gone with it in a crash; seen on hardcore levels only.
void BuildHardcoreFrame(engine::Engine& engine, engine::GameObject& lander)
{
    engine::GameObject& frame = AddChild(lander, "HardcoreFrame", {});
    // Clear until its first frame knows the level.
    AddPicture(frame, engine.Pictures().Get(EffectArt::HardcoreFrame), kLanderPixelsPerUnit, kBadgeOrder)
        .Color = {1.0f, 1.0f, 1.0f, 0.0f};
    frame.AddComponent<LanderSpriteColorController>();
    frame.AddComponent<SpriteDisableOnCollision>();
}

void BuildFreeFallBadge(engine::Engine& engine, engine::GameObject& lander)
{
    engine::GameObject& badge = AddChild(lander, "FreeFallBadge", {0.0f, 2.1f, 0.0f});
    AddPicture(badge, engine.Pictures().Get(EffectArt::FreeFallBadge), 48.0f, kBadgeOrder);
    badge.AddComponent<FreeFallSpriteEnabler>();
}

// Faint dust around the camera, left behind in the world as the lander falls through it.
void BuildAmbientParticles(engine::GameObject& camera)
{
    // In front of the camera, from a little before the lander's plane to well behind it.
    engine::GameObject& dust = AddChild(camera, "AmbientParticles", {0.0f, -4.0f, 45.0f});
    dust.GetTransform().SetLocalRotation(kPointUp);
    engine::ParticleSystem& particles = dust.AddComponent<engine::ParticleSystem>();
    particles.SetMaxParticles(400);
    particles.Shape = engine::ParticleShape::Box;
    // Turned up the screen: x across, y into the depth, z up.
    particles.BoxSize = {44.0f, 30.0f, 60.0f};
    particles.SimulationSpace = engine::ParticleSimulationSpace::World;
    particles.RateOverTime = 5.0f;
    particles.StartLifetime = 14.0f;
    particles.StartSpeed = 0.6f;
    particles.StartSize = 0.2f;
    particles.StartColor = {0.75f, 0.86f, 1.0f, 0.6f};
    const engine::Color clear{1.0f, 1.0f, 1.0f, 0.0f};
    particles.ColorOverLifetime = {{0.0f, clear}, {0.08f, kWhite}, {0.85f, kWhite}, {1.0f, clear}};
    particles.SortingOrder = kAmbientOrder;
    dust.AddComponent<ParticleSimulationInFirstUpdate>();
    dust.AddComponent<ParticlePauseOnApproach>();
}

void BuildLandingFade(engine::Engine& engine)
{
    engine::GameObject& canvasObject = engine.CreateObject("EffectsCanvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.MatchWidthOrHeight = 0.5f;
    // Under the HUD and the menu, which stay readable and take their taps first.
    canvas.SortingOrder = -1;
    canvasObject.AddComponent<engine::RectTransform>();

    engine::GameObject& fade = canvasObject.CreateChild("LandingFade");
    engine::RectTransform& rect = fade.AddComponent<engine::RectTransform>();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.SizeDelta = {0.0f, 0.0f};
    engine::UiImage& image = fade.AddComponent<engine::UiImage>();
    // Decoded when the first landing fades it in.
    image.SetSprite(engine.Pictures().GetUndecoded(EffectArt::LandingVignette).image);
    image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    fade.AddComponent<FadeInForLanding>();
}
} // namespace

void BuildLanderEffects(engine::Engine& engine, engine::GameObject& lander, engine::GameObject& camera)
{
    // The picture hangs on its own child where it wobbles apart from the colliders; else it is the lander's.
    engine::GameObject* child = lander.FindChild(LanderPictureName);
    engine::GameObject& picture = child ? *child : lander;
    engine::GameObject& flame = BuildFlame(engine, lander);
    // The flame goes with the lander's picture; the exhaust stops by itself once thrust is off.
    picture.AddComponent<SpriteDisableOnCollision>().SetAdditionalObjectToDestroy(&flame);
    BuildExhaust(lander);
    BuildExplosion(engine, lander);
    BuildHardcoreFrame(engine, lander);
    BuildFreeFallBadge(engine, lander);

    camera.AddComponent<CrashScreenShake>();
    BuildAmbientParticles(camera);
    BuildLandingFade(engine);
}

} // namespace game
