#include "game/scenes/Backdrop.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/camera/BackgroundScroller.h"
#include "game/camera/FisheyeEffect.h"
#include "game/camera/LanderScaleScroller.h"
#include "game/camera/PlanetBackgroundController.h"
#include "game/camera/ScrolledBackgroundController.h"
#include "game/camera/SkyUnderLens.h"
#include "game/mission/LevelSettings.h"
#include "game/scenes/PlanetArt.h"
#include "game/world/PlanetDiscController.h"
#include "game/world/PlanetTextureController.h"
#include "game/world/QuadColorsController.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>

namespace game
{
namespace
{
// The sky: two quads stacked in a column that rides with the camera, far behind everything. High up the
// upper quad (space into dusk) fills the view, near the ground the lower one (dusk into the horizon).
// Wide enough for the widest screen of the camera's table: 2.5 to 1 at a 54-degree view, 1610 units
// across at this distance.
constexpr float kSkyDistance = 600.0f;
constexpr float kSkyQuadWidth = 1800.0f;
constexpr float kSkyQuadHeight = 900.0f;
constexpr float kSkyLowCameraHeight = 10.0f;
constexpr float kSkyHighCameraHeight = 350.0f;

// A giant planet's disc: between the far mountain panels and the sky, wide enough that on a phone only
// its upper arc shows, rising from the bottom of the view as the lander comes down.
constexpr float kDiscDistance = 430.0f;
constexpr float kDiscWidth = 560.0f;
constexpr float kDiscLowCentre = -270.0f;
constexpr float kDiscHighCentre = -400.0f;
constexpr int kDiscSortingOrder = -10;

/// One range of peaks: heights above the range's foot at even steps across one repeat.
constexpr std::array<float, 11> kMountainRidge{18.0f, 26.0f, 21.0f, 34.0f, 29.0f, 23.0f,
                                               31.0f, 40.0f, 27.0f, 22.0f, 18.0f};

/// A mountain layer: its depth behind the playing plane, its foot, the width of one repeat of the ridge,
/// how many repeats it spans and the tint (far ranges darker).
struct RangeLayout
{
    const char* name;
    float depth;
    float foot;
    float repeatWidth;
    int repeats;
    float ridgeScale;
    engine::Color tint;
};

// The near range scrolls as one wide layer; the far one is a row of three panels that jumps ahead.
constexpr RangeLayout kNearRange{"Mountains", 60.0f, -40.0f, 100.0f, 6, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}};
constexpr RangeLayout kFarPanel{"PlanetPanel", 200.0f, -70.0f, 200.0f, 3, 1.8f, {0.62f, 0.62f, 0.7f, 1.0f}};
constexpr int kPlanetPanels = 3;

constexpr float kSoilDepth = 24.0f;
// One tile of each ground picture covers this much of the world: its pictures are drawn for it, at the
// density a phone's screen shows it at, so that nothing is stretched (game art: tools/art/generate-world).
constexpr float kSoilTileWidth = 12.0f;
constexpr float kSoilTileHeight = 12.0f;
constexpr float kMountainTileWidth = 50.0f;
constexpr float kMountainTileHeight = 32.0f;
// Below its tile a band shows the picture's last rows (the shadow at the foot), kept this far from the
// bottom edge so that the repeating texture's filter never blends in its top.
constexpr float kBelowTileV = 1.0f / 64.0f;

/// How a band's picture lies on it: one tile every width sideways, and from the top line down over one
/// tile's height, below which it keeps the picture's lowest colours.
struct TileLayout
{
    float width;
    float height;
};

/// A band from a top line (a ridge) down to a flat foot. Each point of the line gives three vertices: on
/// the line, one tile's height under it and on the foot; the picture's v runs from 1 on the line to its
/// bottom a tile lower, parallel to the line, and stays there down to the foot.
std::shared_ptr<const engine::Mesh> RidgeMesh(std::span<const engine::Vec2> ridge, float foot,
                                              TileLayout tile, engine::Color tint)
{
    auto mesh = std::make_shared<engine::Mesh>();
    for (const engine::Vec2& point : ridge)
    {
        const float u = point.x / tile.width;
        const float tileFoot = std::max(point.y - tile.height, foot);
        const float tileFootV = 1.0f - (1.0f - kBelowTileV) * (point.y - tileFoot) / tile.height;
        mesh->vertices.push_back({point.x, point.y, 0.0f});
        mesh->uvs.push_back({u, 1.0f});
        mesh->vertices.push_back({point.x, tileFoot, 0.0f});
        mesh->uvs.push_back({u, tileFootV});
        mesh->vertices.push_back({point.x, foot, 0.0f});
        mesh->uvs.push_back({u, kBelowTileV});
        for (int i = 0; i < 3; ++i)
            mesh->colors.push_back(tint);
    }
    for (std::uint32_t i = 0; i + 1 < ridge.size(); ++i)
    {
        for (std::uint32_t row = 0; row < 2; ++row)
        {
            const std::uint32_t upper = i * 3 + row;
            const std::uint32_t next = upper + 3;
            mesh->triangles.insert(mesh->triangles.end(),
                                   {upper, upper + 1, next + 1, upper, next + 1, next});
        }
    }
    return mesh;
}

std::vector<engine::Vec2> RangeRidge(const RangeLayout& range)
{
    std::vector<engine::Vec2> ridge;
    const float width = range.repeatWidth * static_cast<float>(range.repeats);
    const float step = range.repeatWidth / static_cast<float>(kMountainRidge.size() - 1);
    for (int repeat = 0; repeat < range.repeats; ++repeat)
        for (std::size_t i = repeat == 0 ? 0 : 1; i < kMountainRidge.size(); ++i)
            ridge.push_back({-width * 0.5f + range.repeatWidth * static_cast<float>(repeat) +
                                 step * static_cast<float>(i),
                             range.foot + kMountainRidge[i] * range.ridgeScale});
    return ridge;
}

std::shared_ptr<engine::Material> OpaqueMaterial(const char* shader)
{
    auto material = std::make_shared<engine::Material>(shader);
    material->Queue = engine::RenderQueue::Opaque;
    return material;
}

TextureByName Library(const engine::Engine& engine)
{
    // The engine owns both the library and the scene objects that keep this, so it outlives them.
    return [pictures = &engine.Pictures()](const std::string& name)
    { return PlanetTexture(*pictures, name); };
}

void BuildSky(engine::GameObject& camera)
{
    engine::GameObject& column = camera.CreateChild("Sky");
    column.GetTransform().SetLocalPosition({0.0f, 0.0f, kSkyDistance});
    BackgroundScroller& scroller = column.AddComponent<BackgroundScroller>();
    scroller.InputParentWorldMin = kSkyLowCameraHeight;
    scroller.InputParentWorldMax = kSkyHighCameraHeight;
    scroller.OutputLocalMin = kSkyQuadHeight * 0.5f;
    scroller.OutputLocalMax = -kSkyQuadHeight * 0.5f;
    const auto quad = std::make_shared<engine::Mesh>(engine::BuildQuadMesh(kSkyQuadWidth, kSkyQuadHeight));
    // After the scroller, so that it hands the lens the sky where this frame draws it.
    SkyUnderLens& underLens = column.AddComponent<SkyUnderLens>();
    underLens.View = camera.GetComponent<engine::Camera>();
    underLens.Lens = camera.GetComponent<FisheyeEffect>();
    for (int index = 0; index < 2; ++index)
    {
        engine::GameObject& piece = column.CreateChild("BackgroundQuad" + std::to_string(index));
        piece.GetTransform().SetLocalPosition({0.0f, kSkyQuadHeight * (index == 0 ? 0.5f : -0.5f), 0.0f});
        engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
        renderer.SharedMesh = quad;
        renderer.SharedMaterial = std::make_shared<engine::Material>("Unlit");
        // Behind everything and covering the view, so it needs no depth.
        renderer.SharedMaterial->Queue = engine::RenderQueue::Background;
        piece.AddComponent<QuadColorsController>().IndexOffset = index;
        underLens.Quads[static_cast<std::size_t>(index)] = &renderer;
    }
}

void BuildPlanetDisc(engine::Engine& engine, engine::GameObject& camera)
{
    engine::GameObject& disc = camera.CreateChild("PlanetDisc");
    disc.GetTransform().SetLocalPosition({0.0f, kDiscLowCentre, kDiscDistance});
    BackgroundScroller& scroller = disc.AddComponent<BackgroundScroller>();
    scroller.InputParentWorldMin = kSkyLowCameraHeight;
    scroller.InputParentWorldMax = kSkyHighCameraHeight;
    scroller.OutputLocalMin = kDiscLowCentre;
    scroller.OutputLocalMax = kDiscHighCentre;
    engine::SpriteRenderer& renderer = disc.AddComponent<engine::SpriteRenderer>();
    // Drawn before every other picture: it is the farthest of them.
    renderer.SortingOrder = kDiscSortingOrder;
    renderer.SetEnabled(false);
    // The engine owns both the library and this object, so it outlives the lookup.
    disc.AddComponent<PlanetDiscController>().DiscFor =
        [pictures = &engine.Pictures()](const LevelSettings& level) -> engine::Sprite
    {
        const std::string name = PlanetDiscPicture(level.PlanetMountains);
        if (name.empty())
            return {};
        const engine::Picture picture = pictures->Get(name);
        const engine::Picture base = pictures->GetBase(name);
        if (!picture || !base)
            return {};
        return picture.ToSprite(static_cast<float>(base.image->width) / kDiscWidth);
    };
}

void BuildMountains(engine::Engine& engine, const std::shared_ptr<engine::Material>& rock)
{
    engine::GameObject& range = engine.CreateObject(kNearRange.name);
    range.GetTransform().SetPosition({0.0f, 0.0f, kNearRange.depth});
    engine::MeshRenderer& renderer = range.AddComponent<engine::MeshRenderer>();
    renderer.SharedMesh = RidgeMesh(RangeRidge(kNearRange), kNearRange.foot - 40.0f,
                                    {kMountainTileWidth, kMountainTileHeight}, kNearRange.tint);
    renderer.SharedMaterial = rock;
    range.AddComponent<MountainsMeshController>().Textures = Library(engine);
    range.AddComponent<ScrolledBackgroundController>();
}

// The far panels share the mountains' material, so the level's picture reaches them too.
void BuildPlanetPanels(engine::Engine& engine, const std::shared_ptr<engine::Material>& rock)
{
    engine::GameObject& row = engine.CreateObject("PlanetBackground");
    const float panelWidth = kFarPanel.repeatWidth * static_cast<float>(kFarPanel.repeats);
    // Twice as far and drawn half as large: a tile twice the size keeps the rock face's proportions.
    const auto mesh = RidgeMesh(RangeRidge(kFarPanel), kFarPanel.foot - 80.0f,
                                {kMountainTileWidth * 2.0f, kMountainTileHeight * 2.0f}, kFarPanel.tint);
    PlanetBackgroundController& controller = row.AddComponent<PlanetBackgroundController>();
    for (int i = 0; i < kPlanetPanels; ++i)
    {
        engine::GameObject& panel = row.CreateChild(kFarPanel.name + std::to_string(i));
        panel.GetTransform().SetPosition({panelWidth * static_cast<float>(i), 0.0f, kFarPanel.depth});
        engine::MeshRenderer& renderer = panel.AddComponent<engine::MeshRenderer>();
        renderer.SharedMesh = mesh;
        renderer.SharedMaterial = rock;
        // The row jumps when the lander reaches the last panel's centre, which keeps the view inside it.
        if (i + 1 == kPlanetPanels)
            controller.PlanetBackgroundTriggerObject = panel.CreateChild("PlanetBackgroundTrigger");
    }
}

void BuildSoil(engine::Engine& engine, const BackdropGround& ground)
{
    engine::GameObject& soil = engine.CreateObject("SoilMesh");
    // Just behind the playing plane, so that whatever stands on the ground is drawn in front of it.
    soil.GetTransform().SetPosition({0.0f, 0.0f, 0.5f});
    const std::array<engine::Vec2, 2> line{engine::Vec2{ground.leftEnd, ground.top},
                                           engine::Vec2{ground.rightEnd, ground.top}};
    engine::MeshRenderer& renderer = soil.AddComponent<engine::MeshRenderer>();
    renderer.SharedMesh =
        RidgeMesh(line, ground.top - kSoilDepth, {kSoilTileWidth, kSoilTileHeight}, {1.0f, 1.0f, 1.0f, 1.0f});
    renderer.SharedMaterial = OpaqueMaterial("Unlit");
    soil.AddComponent<SoilMeshController>().Textures = Library(engine);
}

engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size)
{
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.Pivot = {0.5f, 0.5f};
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

// A thin instrument line along the right edge, ticks every tenth, and the lander's marker on it.
void BuildAltitudeScale(engine::Engine& engine)
{
    constexpr float kScaleHeight = 600.0f;
    engine::GameObject& canvas = engine.CreateObject("AltitudeCanvas");
    canvas.AddComponent<engine::Canvas>().MatchWidthOrHeight = 0.5f;
    canvas.AddComponent<engine::RectTransform>();

    engine::GameObject& scale = canvas.CreateChild("AltitudeScale");
    Place(scale, {1.0f, 0.45f}, {-50.0f, 0.0f}, {40.0f, kScaleHeight});
    scale.AddComponent<engine::UiImage>().SetSprite(engine.Pictures().Get("AltitudeScale").image);
    engine::GameObject& marker = scale.CreateChild("LanderMarker");
    Place(marker, {0.5f, 0.0f}, {0.0f, kScaleHeight}, {30.0f, 30.0f});
    marker.AddComponent<engine::UiImage>().SetSprite(engine.Pictures().Get("AltitudeMarker").image);
    LanderScaleScroller& scroller = marker.AddComponent<LanderScaleScroller>();
    scroller.OutputLocalMin = 0.0f;
    scroller.OutputLocalMax = kScaleHeight;
}
} // namespace

void BuildBackdrop(engine::Engine& engine, engine::GameObject& camera, const BackdropGround& ground)
{
    BuildSky(camera);
    BuildPlanetDisc(engine, camera);
    const auto rock = OpaqueMaterial("Unlit");
    BuildMountains(engine, rock);
    BuildPlanetPanels(engine, rock);
    BuildSoil(engine, ground);
    BuildAltitudeScale(engine);
}

} // namespace game
