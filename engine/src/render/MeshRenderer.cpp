#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mat4.h"

#include <algorithm>

namespace engine
{

Bounds MeshRenderer::WorldBounds() const
{
    if (!SharedMesh || SharedMesh->vertices.empty())
        return {Owner().GetTransform().Position(), {}};
    const Mat4 world = LocalToWorldMatrix(Owner());
    Vec3 low = world.TransformPoint(SharedMesh->vertices.front());
    Vec3 high = low;
    for (const Vec3& vertex : SharedMesh->vertices)
    {
        const Vec3 point = world.TransformPoint(vertex);
        low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

} // namespace engine
