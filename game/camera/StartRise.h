#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine
{
class SceneLoadOperation;
}

namespace game
{

/// The start button's way into a flight: the menu's camera rises from the pad to the lander's start
/// height over half a second of real time while the play load waits, instead of cutting from the ground
/// to a dot in the sky. The load is let in when the camera arrives, where the flight's camera begins.
class StartRise final : public engine::ComponentOf<StartRise>
{
public:
    float Seconds = 0.5f;

    /// Holds the load back and starts the rise to the given camera height.
    void Begin(std::shared_ptr<engine::SceneLoadOperation> load, float targetHeight);
    bool IsRising() const { return m_Load != nullptr; }
    /// The camera's height a share of the way up (0 to 1): slow off the pad, fast through the sky.
    static float HeightAt(float share, float from, float to);

protected:
    void OnFrame() override;

private:
    std::shared_ptr<engine::SceneLoadOperation> m_Load;
    float m_From = 0.0f;
    float m_To = 0.0f;
    float m_Elapsed = 0.0f;
};

} // namespace game
