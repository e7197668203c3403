#include "game/camera/BackgroundScroller.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace game
{

void BackgroundScroller::OnFrame()
{
    const engine::GameObject* parent = Owner().Parent();
    if (!parent)
        return;
    const float t = std::clamp((parent->GetTransform().Position().y - InputParentWorldMin) /
                                   (InputParentWorldMax - InputParentWorldMin),
                               0.0f, 1.0f);
    engine::Transform& transform = Owner().GetTransform();
    const engine::Vec3 local = transform.LocalPosition();
    transform.SetLocalPosition({local.x, OutputLocalMin + (OutputLocalMax - OutputLocalMin) * t, local.z});
}

} // namespace game
