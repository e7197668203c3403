#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game
{

/// Shakes the camera on its own object for a moment when the lander crashes. It runs on real time, as the
/// game slows to a stop right after a crash, and it shifts the camera on top of whatever moved it last, so
/// the following camera keeps its own course.
class CrashScreenShake : public engine::ComponentOf<CrashScreenShake>
{
public:
    /// Seconds of real time the shake lasts.
    float Duration = 0.45f;
    /// Largest shift, in world units, at the start; it dies away quadratically.
    float Amplitude = 0.6f;

    bool IsShaking() const { return m_TimeLeft > 0.0f; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vec3 UnshakenPosition(engine::Vec3 position) const;

    float m_TimeLeft = 0.0f;
    // Where the camera stood before last frame's shift and where the shift put it: an axis still where the
    // shift left it goes back exactly, one moved since keeps its new place.
    bool m_Shifted = false;
    engine::Vec3 m_UnshakenPosition;
    engine::Vec3 m_ShakenPosition;
};

} // namespace game
