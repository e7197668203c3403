#pragma once

#include "engine/core/Component.h"

#include <array>

namespace game
{

/// Turns the object about its own vertical axis by a moving average of random samples, so that it
/// wanders smoothly; thrusting makes new samples twice as wide. Stops when the lander's attempt ends.
class YAxisRotator : public engine::ComponentOf<YAxisRotator>
{
public:
    static constexpr int SampleCount = 30;

    /// Degrees per unit of the averaged sample (per second unless overwriting).
    float RotationSpeed = 15.0f;
    /// Set the turn angle from the average instead of turning by it.
    bool OverwriteRotation = false;
    /// New samples are drawn in [-RandomRange, RandomRange].
    float RandomRange = 5.0f;
    /// Least game time between two new samples.
    float NewSampleTime = 0.2f;

    const std::array<float, SampleCount>& Samples() const { return m_NumbersForAverage; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float Sum() const;

    std::array<float, SampleCount> m_NumbersForAverage{};
    int m_CircularPointer = 0;
    float m_LastAddedTime = 0.0f;
};

} // namespace game
