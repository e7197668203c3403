#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game
{

/// Keeps the game camera on the lander in the physics step and declares the approach to the surface
/// when the camera comes down near it.
class LanderFollowingCamera : public engine::ComponentOf<LanderFollowingCamera>
{
public:
    bool UseSmoothFollowing = false;
    float FollowingSpeed = 0.3f;
    float Offset = 0.0f;
    float LandingOffsetX = 3.0f;
    float MinimumCameraHeight = 1.0f;
    float PlanetApproachOffset = 16.0f;
    float LandingOffsetSpeed = 1.0f;

    float ApproachProgress() const { return m_ApproachProgress; }

protected:
    /// In a flight, places the camera on the lander at once, so that the scene's first frame is drawn
    /// where the flight is, even when that frame runs no physics step.
    void OnFirstFrame() override;
    void OnFixedStep() override;

private:
    bool m_IsInitialized = false;
    engine::Vec3 m_Velocity;
    float m_ApproachProgress = 0.0f;
};

} // namespace game
