#include "game/camera/CrashScreenShake.h"

#include "engine/core/Ref.h"
#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"
#include "game/mission/LevelManager.h"

#include <cmath>

namespace game
{
namespace
{
// Two unrelated frequencies, in radians per second, so the shake does not trace a line.
constexpr float kSidewaysFrequency = 71.0f;
constexpr float kUpwardsFrequency = 53.0f;
} // namespace

void CrashScreenShake::OnFirstFrame()
{
    if (LanderController* lander = LanderController::Instance())
        lander->OnDeadlyCollision.Subscribe(
            [self = engine::Ref<CrashScreenShake>(this)]
            {
                if (CrashScreenShake* shake = self.Get())
                    shake->m_TimeLeft = shake->Duration;
            });
}

void CrashScreenShake::OnFrame()
{
    if (!IsShaking() && !m_Shifted)
        return;
    const LevelManager* levels = LevelManager::Instance();
    const float dt = levels ? levels->UnscaledDeltaTime() : GetEngine().GetTime().UnscaledDeltaTime();
    engine::Transform& transform = Owner().GetTransform();
    const engine::Vec3 unshaken = UnshakenPosition(transform.Position());

    m_TimeLeft = std::fmax(0.0f, m_TimeLeft - dt);
    const float strength = Duration > 0.0f ? m_TimeLeft / Duration : 0.0f;
    const float reach = Amplitude * strength * strength;
    const float phase = Duration - m_TimeLeft;
    const engine::Vec3 offset{reach * std::sin(phase * kSidewaysFrequency),
                              reach * std::sin(phase * kUpwardsFrequency + 1.0f), 0.0f};
    m_Shifted = IsShaking();
    m_UnshakenPosition = unshaken;
    m_ShakenPosition = m_Shifted ? unshaken + offset : unshaken;
    transform.SetPosition(m_ShakenPosition);
}

engine::Vec3 CrashScreenShake::UnshakenPosition(engine::Vec3 position) const
{
    if (!m_Shifted)
        return position;
    if (position.x == m_ShakenPosition.x)
        position.x = m_UnshakenPosition.x;
    if (position.y == m_ShakenPosition.y)
        position.y = m_UnshakenPosition.y;
    return position;
}

} // namespace game
