#include "game/scenes/SceneShapes.h"

#include <cmath>
#include <numbers>

namespace game
{

std::shared_ptr<const engine::Mesh> RectangleMesh(float width, float height)
{
    auto mesh = std::make_shared<engine::Mesh>();
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    mesh->vertices = {{-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

std::shared_ptr<const engine::Mesh> RegularPolygonMesh(float radius, int sides)
{
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices.push_back({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < sides; ++i)
    {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        mesh->vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), 0.0f});
    }
    for (int i = 0; i < sides; ++i)
    {
        mesh->triangles.push_back(0);
        mesh->triangles.push_back(static_cast<std::uint32_t>(1 + i));
        mesh->triangles.push_back(static_cast<std::uint32_t>(1 + (i + 1) % sides));
    }
    return mesh;
}

} // namespace game
