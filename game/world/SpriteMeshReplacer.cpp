#include "game/world/SpriteMeshReplacer.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/world/SpriteOutlineShape.h"
#include "game/world/SpriteRendererWalk.h"

#include <algorithm>

namespace game
{
namespace
{
// Below this half-size an outline has no extent to compare against.
constexpr float kTinyExtent = 1e-6f;

float ShrinkFactor(const engine::Bounds& before, const engine::Bounds& after)
{
    if (before.extents.x < kTinyExtent || before.extents.y < kTinyExtent)
        return 1.0f;
    return std::min({after.extents.x / before.extents.x, after.extents.y / before.extents.y, 1.0f});
}
} // namespace

void SpriteMeshReplacer::ReplaceSprites()
{
    if (SpritesToUse.empty())
    {
        engine::Log::Error("SpriteMeshReplacer: no sprites to use");
        return;
    }
    engine::Random& random = GetEngine().GetRandom();
    for (engine::SpriteRenderer* renderer : SpriteRenderersInHierarchy(Owner()))
    {
        engine::GameObject& object = renderer->Owner();
        if (!NameMatchesLowercasePrefix(object.Name(), NameFilterLowercasePrefix))
            continue;
        if (DecreaseScaleToFit && !object.ActiveInHierarchy())
        {
            engine::Log::Info("Collider " + object.Name() + " needs to be active to decrease scale!");
            continue;
        }
        engine::PolygonCollider2D* shape = object.GetComponent<engine::PolygonCollider2D>();
        if (!shape)
        {
            engine::Log::Warning("SpriteMeshReplacer: " + object.Name() + " has no outline shape");
            continue;
        }
        // The shape is retraced in place: same component, same trigger and enabled flags, new outline.
        const engine::Bounds before = shape->Bounds();
        const int chosen = random.Range(0, static_cast<int>(SpritesToUse.size()));
        const std::size_t index = static_cast<std::size_t>(chosen);
        renderer->Sprite = SpritesToUse[index];
        SetOutlineFromSprite(*shape, *renderer,
                             index < OutlinesToUse.size() ? OutlinesToUse[index] : renderer->Sprite);
        if (!DecreaseScaleToFit)
            continue;
        const float factor = ShrinkFactor(before, shape->Bounds());
        engine::Transform& transform = object.GetTransform();
        transform.SetLocalScale(transform.LocalScale() * factor);
    }
}

} // namespace game
