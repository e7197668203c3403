#include "game/camera/StartRise.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneLoadOperation.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

float StartRise::HeightAt(float share, float from, float to)
{
    const float t = std::clamp(share, 0.0f, 1.0f);
    return from + (to - from) * t * t * t;
}

void StartRise::Begin(std::shared_ptr<engine::SceneLoadOperation> load, float targetHeight)
{
    if (!load)
        return;
    load->SetAllowActivation(false);
    m_Load = std::move(load);
    m_From = Owner().GetTransform().Position().y;
    m_To = targetHeight;
    m_Elapsed = 0.0f;
}

void StartRise::OnFrame()
{
    if (!m_Load)
        return;
    const LevelManager* levels = LevelManager::Instance();
    m_Elapsed += levels ? levels->UnscaledDeltaTime() : GetEngine().GetTime().UnscaledDeltaTime();
    engine::Transform& camera = Owner().GetTransform();
    const engine::Vec3 position = camera.Position();
    const float share = Seconds > 0.0f ? m_Elapsed / Seconds : 1.0f;
    camera.SetPosition({position.x, HeightAt(share, m_From, m_To), position.z});
    if (share >= 1.0f)
    {
        m_Load->SetAllowActivation(true);
        m_Load.reset();
    }
}

} // namespace game
