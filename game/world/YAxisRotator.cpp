#include "game/world/YAxisRotator.h"

#include "engine/runtime/Engine.h"
#include "game/lander/LanderController.h"

#include <numeric>

namespace game
{

void YAxisRotator::OnFirstFrame()
{
    engine::Random& random = GetEngine().GetRandom();
    for (float& sample : m_NumbersForAverage)
        sample = random.Range(-RandomRange, RandomRange);
}

float YAxisRotator::Sum() const
{
    return std::accumulate(m_NumbersForAverage.begin(), m_NumbersForAverage.end(), 0.0f);
}

void YAxisRotator::OnFrame()
{
    const LanderController* lander = LanderController::Instance();
    if (lander && (lander->IsLanded || lander->IsDestroyed))
        return;
    // The sum is taken before this frame's new sample.
    const float sum = Sum();
    engine::Engine& engine = GetEngine();
    const float now = static_cast<float>(engine.GetTime().GameTime());
    if (now - m_LastAddedTime > NewSampleTime)
    {
        const float spread = lander && lander->IsThrusting ? 2.0f : 1.0f;
        m_NumbersForAverage[static_cast<std::size_t>(m_CircularPointer)] =
            engine.GetRandom().Range(-RandomRange, RandomRange) * spread;
        m_CircularPointer = (m_CircularPointer + 1) % SampleCount;
        m_LastAddedTime = now;
    }
    const float average = sum / static_cast<float>(SampleCount);
    engine::Transform& transform = Owner().GetTransform();
    if (OverwriteRotation)
    {
        engine::Vec3 angles = transform.LocalEulerAngles();
        angles.y = average * RotationSpeed;
        transform.SetLocalEulerAngles(angles);
        return;
    }
    const float degrees = average * RotationSpeed * engine.GetTime().DeltaTime();
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::Quat::AngleAxis(degrees, {0.0f, 1.0f, 0.0f}));
}

} // namespace game
