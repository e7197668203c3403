#include "game/camera/StartRise.h"

#include "engine/core/SceneLoadOperation.h"
#include "engine/runtime/Engine.h"
#include "game/camera/LanderFollowingCamera.h"
#include "game/lander/LanderController.h"
#include "game/mission/EventDirector.h"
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

void StartRise::OnFirstFrame()
{
    EventDirector* director = GetEngine().FindComponent<EventDirector>();
    if (!director)
        return;
    m_Director = director;
    m_Subscription = director->PlayLoadFromMenu.Subscribe(
        [self = engine::Ref<StartRise>(this)](const std::shared_ptr<engine::SceneLoadOperation>& load)
        {
            if (StartRise* rise = self.Get())
                rise->BeginFromMenu(load);
        });
}

void StartRise::OnRemove()
{
    if (EventDirector* director = m_Director.Get())
        director->PlayLoadFromMenu.Unsubscribe(m_Subscription);
}

void StartRise::BeginFromMenu(std::shared_ptr<engine::SceneLoadOperation> load)
{
    const LanderController* lander = LanderController::Instance();
    const LanderFollowingCamera* follower = GetEngine().FindComponent<LanderFollowingCamera>();
    if (!lander || !follower)
        return;
    Begin(std::move(load), lander->Owner().GetTransform().Position().y + follower->Offset);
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
