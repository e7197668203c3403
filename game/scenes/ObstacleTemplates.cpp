#include "game/scenes/ObstacleTemplates.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/lander/CloseColliderStub.h"
#include "game/scenes/WorldArt.h"
#include "game/world/AlphaByTime.h"
#include "game/world/AsteroidMovement.h"
#include "game/world/ObstacleModelLink.h"
#include "game/world/ScaleByTime.h"
#include "game/world/SpriteColorByTime.h"
#include "game/world/SpriteMeshReplacer.h"
#include "game/world/SpriteMeshTo3D.h"
#include "game/world/SpriteOutlineShape.h"
#include "game/world/YAxisRotator.h"
#include "game/world/ZAxisRotator.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <string>

namespace game
{
namespace
{
// Obstacles are drawn under the lander and over the ground.
constexpr int kObstacleSortingOrder = 5;
constexpr int kGroundRockSortingOrder = 4;
// The model sits just behind its sprite, so the picture is what shows.
constexpr float kModelDepth = 0.4f;
constexpr float kModelBehind = 0.25f;
// The landing rocks' picture height; their sphere covers the largest of them at full scale.
constexpr float kGroundRockHeight = 1.2f;
constexpr float kGroundRockSphere = 1.3f;
// A landing rock stands on the ground line with its foot a little below it, so it looks set in the soil;
// the pivot is measured from the picture's bottom.
constexpr engine::Vec2 kGroundRockPivot{0.5f, 0.15f};
// A tumbling satellite turns gently: a few degrees either way.
constexpr float kTumbleRange = 2.0f;
// Dust pulses slowly, a breath every few seconds.
constexpr float kPulseFrequency = 0.8f;
// Copies of one obstacle alive at once: a copy lives 20 s, and a field falling at full speed (about 25
// units a second) past a placement every 20 units holds some 25 among its few obstacles; this many each
// covers what chance piles on one of them, and a rare one more is copied when it is needed.
constexpr std::size_t kCopiesKeptPerObstacle = 8;

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

template <class MakeSprite>
std::vector<engine::Sprite> Sprites(const std::vector<std::string>& pictures, MakeSprite make)
{
    std::vector<engine::Sprite> sprites;
    sprites.reserve(pictures.size());
    for (const std::string& picture : pictures)
        sprites.push_back(make(picture));
    return sprites;
}

// The solid model of an outline: its largest path made thick. Its renderer stays off while the art is
// flat pictures, which would show the model's edges through their soft and see-through parts; a model
// made as art is switched on by its template.
engine::GameObject& BuildModelTemplate(engine::Engine& engine, const engine::PolygonCollider2D& outline,
                                       const std::string& name)
{
    const std::vector<engine::Vec2>* largest = nullptr;
    for (const auto& path : outline.Paths())
        if (!largest || path.size() > largest->size())
            largest = &path;
    engine::GameObject& model = engine.CreateTemplate("Model" + name);
    model.GetTransform().SetLocalPosition({0.0f, 0.0f, kModelBehind});
    engine::MeshRenderer& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.SetEnabled(false);
    model.AddComponent<ObstacleModelLink>();
    if (largest)
        renderer.SharedMesh =
            std::make_shared<const engine::Mesh>(engine::BuildExtrudedOutlineMesh(*largest, kModelDepth));
    return model;
}

void AddAmbientMotion(engine::GameObject& root, engine::GameObject& art, const ObstacleTemplateData& data,
                      float phase)
{
    if (data.drift.x != 0.0f || data.drift.y != 0.0f)
    {
        AsteroidMovement& drift = root.AddComponent<AsteroidMovement>();
        drift.MovementX = data.drift.x;
        drift.MovementY = data.drift.y;
    }
    if (data.spin)
        art.AddComponent<ZAxisRotator>();
    if (data.tumble)
    {
        YAxisRotator& tumble = art.AddComponent<YAxisRotator>();
        tumble.OverwriteRotation = true;
        tumble.RandomRange = kTumbleRange;
    }
    if (data.pulse)
    {
        AlphaByTime& alpha = art.AddComponent<AlphaByTime>();
        alpha.Frequency = kPulseFrequency;
        ScaleByTime& scale = art.AddComponent<ScaleByTime>();
        scale.Frequency = kPulseFrequency;
    }
    if (data.shimmer)
        art.AddComponent<SpriteColorByTime>().FrequencyOffset = phase;
}

engine::GameObject& BuildObstacle(engine::Engine& engine, const engine::GameObject& database,
                                  engine::GameObject& parent, const ObstacleTemplateData& data,
                                  const std::string& artName, float phase)
{
    engine::GameObject& root = parent.CreateChild(data.name);
    // A lone obstacle is the template itself, kept inactive; a group's members come alive with it.
    if (&parent == &database)
        root.SetActive(false);
    root.GetTransform().SetLocalPosition({0.0f, data.offsetY, 0.0f});
    root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    root.AddComponent<CloseColliderStub>();

    assert(!data.pictures.empty() && "the world sets reader refuses an obstacle without pictures");
    engine::GameObject& art = root.CreateChild(artName);
    art.GetTransform().SetLocalPosition({data.offsetX, 0.0f, 0.0f});
    engine::SpriteRenderer& renderer = art.AddComponent<engine::SpriteRenderer>();
    renderer.Sprite = WorldSprite(engine, data.pictures.front(), data.size);
    renderer.SortingOrder = kObstacleSortingOrder;
    // The outline is the editor's shape of the picture; the model made from it is what collides.
    engine::PolygonCollider2D& outline = art.AddComponent<engine::PolygonCollider2D>();
    outline.SetIsTrigger(true);
    outline.SetEnabled(false);
    SetOutlineFromSprite(outline, renderer, WorldOutlineSprite(engine, data.pictures.front(), data.size));
    AddAmbientMotion(root, art, data, phase);
    return root;
}

// The exact collider's box centre, in the root's space, where the coarse sphere must sit.
void CentreCoarseSphere(engine::GameObject& root)
{
    const engine::MeshCollider* exact = root.GetComponentInChildren<engine::MeshCollider>();
    if (!exact)
        return;
    engine::SphereCollider* coarse = root.GetComponent<engine::SphereCollider>();
    if (!coarse)
        coarse = &root.AddComponent<engine::SphereCollider>();
    coarse->SetCenter(root.GetTransform().InverseTransformPoint(exact->Bounds().center));
}
} // namespace

namespace
{
// One obstacle of a template: its picture variants, its model and its two colliders.
void PrepareObstacle(engine::Engine& engine, engine::GameObject& database, engine::GameObject& parent,
                     const ObstacleTemplateData& data, const std::string& artName)
{
    const float phase = static_cast<float>(database.Children().size() + 1);
    engine::GameObject& root = BuildObstacle(engine, database, parent, data, artName, phase);

    SpriteMeshReplacer& replacer = database.AddComponent<SpriteMeshReplacer>();
    replacer.SpritesToUse = Sprites(data.pictures, [&](const std::string& picture)
                                    { return WorldSprite(engine, picture, data.size); });
    replacer.OutlinesToUse = Sprites(data.pictures, [&](const std::string& picture)
                                     { return WorldOutlineSprite(engine, picture, data.size); });
    replacer.NameFilterLowercasePrefix = artName;
    replacer.ReplaceSprites();

    engine::GameObject& art = *root.Children().front();
    SpriteMeshTo3D& modeller = database.AddComponent<SpriteMeshTo3D>();
    modeller.ModelsToUse = {
        BuildModelTemplate(engine, *art.GetComponent<engine::PolygonCollider2D>(), data.name)};
    modeller.NameFilterLowercasePrefix = artName;
    modeller.AddModelsToSprites();

    CentreCoarseSphere(root);
    root.GetComponent<CloseColliderStub>()->TryAddingSphereColliderBasedOnRealMesh();
}
} // namespace

engine::GameObject& BuildObstacleDatabase(engine::Engine& engine, const ObstacleFieldData& field,
                                          std::string_view setName)
{
    engine::GameObject& database = engine.CreateTemplate("ObstacleDatabase" + std::string(setName));
    for (std::size_t i = 0; i < field.obstacles.size(); ++i)
    {
        const ObstacleTemplateData& data = field.obstacles[i];
        const std::string artName = "art" + std::to_string(i) + Lowercase(data.name);
        if (data.companions.empty())
        {
            PrepareObstacle(engine, database, database, data, artName);
            continue;
        }
        // A group's obstacles keep their own bodies, so each is hit, destroyed and drifts by itself.
        engine::GameObject& group = database.CreateChild(data.name + "Group");
        group.SetActive(false);
        PrepareObstacle(engine, database, group, data, artName);
        for (std::size_t k = 0; k < data.companions.size(); ++k)
            PrepareObstacle(engine, database, group, data.companions[k],
                            "art" + std::to_string(i) + "c" + std::to_string(k) +
                                Lowercase(data.companions[k].name));
    }
    // The field copies these all flight long: a copy that has had its time is made again, not freed, and
    // the copies a flight needs are made while the scene loads.
    for (const auto& obstacle : database.Children())
    {
        obstacle->SetCopiesRecycled(true);
        engine.KeepCopies(*obstacle, kCopiesKeptPerObstacle);
    }
    return database;
}

engine::GameObject& BuildLandingRockTemplate(engine::Engine& engine)
{
    engine::GameObject& rock = engine.CreateTemplate("PlanetObstacle");
    rock.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::SpriteRenderer& renderer = rock.AddComponent<engine::SpriteRenderer>();
    renderer.SortingOrder = kGroundRockSortingOrder;
    engine::SphereCollider& coarse = rock.AddComponent<engine::SphereCollider>();
    coarse.SetRadius(kGroundRockSphere);
    coarse.SetIsTrigger(true);
    rock.AddComponent<CloseColliderStub>();
    return rock;
}

std::vector<engine::Sprite> LandingRockSprites(const engine::Engine& engine,
                                               const std::vector<std::string>& pictures)
{
    return Sprites(pictures, [&](const std::string& picture)
                   { return WorldSprite(engine, picture, kGroundRockHeight, kGroundRockPivot); });
}

std::vector<engine::Sprite> LandingRockOutlines(const engine::Engine& engine,
                                                const std::vector<std::string>& pictures)
{
    return Sprites(pictures, [&](const std::string& picture)
                   { return WorldOutlineSprite(engine, picture, kGroundRockHeight, kGroundRockPivot); });
}

} // namespace game
