#include "game/camera/SkyUnderLens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <string_view>

namespace game
{
namespace
{
constexpr std::array<std::string_view, SkyUnderLens::MostStops> kColorNames{
    "_SkyColor0", "_SkyColor1", "_SkyColor2", "_SkyColor3",
    "_SkyColor4", "_SkyColor5", "_SkyColor6", "_SkyColor7"};
constexpr std::string_view kLowerHeightsName = "_SkyHeights0";
constexpr std::string_view kUpperHeightsName = "_SkyHeights1";
} // namespace

void SkyUnderLens::OnFirstFrame()
{
    if (engine::FullScreenPass* lens = Lens.Get())
        lens->DrawsBackground = true;
}

void SkyUnderLens::OnFrame()
{
    const engine::Camera* view = View.Get();
    engine::FullScreenPass* lens = Lens.Get();
    if (!view || !lens || !lens->PassMaterial)
        return;
    std::size_t count = 0;
    for (const engine::Ref<engine::MeshRenderer>& quad : Quads)
    {
        const engine::MeshRenderer* renderer = quad.Get();
        if (!renderer || !renderer->SharedMesh)
            continue;
        const engine::Mesh& mesh = *renderer->SharedMesh;
        const engine::Mat4 world = engine::LocalToWorldMatrix(renderer->Owner());
        // Each row's first vertex stands for the row.
        for (std::size_t vertex = 0;
             vertex < mesh.vertices.size() && vertex < mesh.colors.size() && count < MostStops; vertex += 2)
            m_Stops[count++] = {view->WorldToViewportPoint(world.TransformPoint(mesh.vertices[vertex])).y,
                                mesh.colors[vertex]};
    }
    // No sky to hand over: the lens shows the scene's own picture, which then covers itself.
    if (count == 0)
    {
        lens->DrawsBackground = false;
        return;
    }
    lens->DrawsBackground = true;
    std::stable_sort(m_Stops.begin(), m_Stops.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const Stop& a, const Stop& b) { return a.height < b.height; });
    // Unused stops repeat the highest, which changes nothing above it.
    std::fill(m_Stops.begin() + static_cast<std::ptrdiff_t>(count), m_Stops.end(), m_Stops[count - 1]);
    engine::Material& material = *lens->PassMaterial;
    for (std::size_t i = 0; i < MostStops; ++i)
        material.SetColor(kColorNames[i], m_Stops[i].color);
    material.SetColor(kLowerHeightsName,
                      {m_Stops[0].height, m_Stops[1].height, m_Stops[2].height, m_Stops[3].height});
    material.SetColor(kUpperHeightsName,
                      {m_Stops[4].height, m_Stops[5].height, m_Stops[6].height, m_Stops[7].height});
}

} // namespace game
