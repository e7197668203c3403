#include "game/world/SpriteMeshTo3D.h"

#include "engine/physics/MeshCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/world/SpriteRendererWalk.h"

namespace game
{
namespace
{
// Looks at the object's own flag and its descendants' only: the tool also runs on templates, which are
// never active as a whole.
bool HasModel(const engine::GameObject& object)
{
    if (!object.ActiveSelf())
        return false;
    if (object.GetComponent<engine::MeshRenderer>())
        return true;
    for (const auto& child : object.Children())
        if (HasModel(*child))
            return true;
    return false;
}
} // namespace

void SpriteMeshTo3D::AddModelsToSprites()
{
    if (ModelsToUse.empty())
    {
        engine::Log::Error("SpriteMeshTo3D: no models to use");
        return;
    }
    engine::Engine& engine = GetEngine();
    for (engine::SpriteRenderer* renderer : SpriteRenderersInHierarchy(Owner()))
    {
        engine::GameObject& object = renderer->Owner();
        if (!NameMatchesLowercasePrefix(object.Name(), NameFilterLowercasePrefix) || HasModel(object))
            continue;
        const int chosen = engine.GetRandom().Range(0, static_cast<int>(ModelsToUse.size()));
        const engine::GameObject* model = ModelsToUse[static_cast<std::size_t>(chosen)].Get();
        if (!model)
            continue;
        engine::GameObject& copy = engine.Instantiate(*model, &object);
        engine::MeshRenderer* meshRenderer = copy.GetComponent<engine::MeshRenderer>();
        if (!meshRenderer)
            continue;
        meshRenderer->DynamicOcclusion = false;
        meshRenderer->CastShadows = false;
        engine::MeshCollider& exact = copy.AddComponent<engine::MeshCollider>();
        exact.SetSharedMesh(meshRenderer->SharedMesh);
        exact.SetConvex(true);
        exact.SetIsTrigger(true);
    }
}

} // namespace game
