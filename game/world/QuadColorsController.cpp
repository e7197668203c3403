#include "game/world/QuadColorsController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace game
{
namespace
{
engine::Color Opaque(engine::Color color)
{
    color.a = 1.0f;
    return color;
}

// The width and height of the mesh in its own x-y plane.
engine::Vec2 Extent(const engine::Mesh& mesh)
{
    if (mesh.vertices.empty())
        return {};
    engine::Vec2 low{mesh.vertices.front().x, mesh.vertices.front().y};
    engine::Vec2 high = low;
    for (const engine::Vec3& vertex : mesh.vertices)
    {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y)};
    }
    return {high.x - low.x, high.y - low.y};
}
} // namespace

void QuadColorsController::OnFirstFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!levels || !renderer || !renderer->SharedMesh)
        return;
    const LevelSettings& level = levels->CurrentLevel();
    const auto colors = static_cast<std::size_t>(IndexOffset) * ColorsPerQuad;
    const auto factors = static_cast<std::size_t>(IndexOffset) * FactorsPerQuad;
    // Level data is checked when loaded, but a quad beyond the level's table must not read past it.
    if (IndexOffset < 0 || level.BackgroundColors.size() < colors + ColorsPerQuad ||
        level.BackgroundFactors.size() < factors + FactorsPerQuad)
    {
        engine::Log::Error("Background quad " + std::to_string(IndexOffset) + " is not in the colours of " +
                           level.MissionName);
        return;
    }
    // The first colour at the top blends into the second down to the first band end, which blends into
    // the third down to the second end; the sky is opaque whatever the table says of alpha.
    const std::array<engine::GradientStop, 3> stops{{
        {0.0f, Opaque(level.BackgroundColors[colors])},
        {level.BackgroundFactors[factors], Opaque(level.BackgroundColors[colors + 1])},
        {level.BackgroundFactors[factors + 1], Opaque(level.BackgroundColors[colors + 2])},
    }};
    const engine::Vec2 extent = Extent(*renderer->SharedMesh);
    renderer->SharedMesh =
        std::make_shared<engine::Mesh>(engine::BuildGradientQuadMesh(extent.x, extent.y, stops));
}

} // namespace game
