#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine
{
class SceneLoadOperation;
}

namespace game
{
class EventDirector;

/// The start button's way into a flight: the menu's camera rises from the pad to the lander's start
/// height over half a second of real time while the play load waits, instead of cutting from the ground
/// to a dot in the sky. The load is let in when the camera arrives, where the flight's camera begins.
class StartRise final : public engine::ComponentOf<StartRise>
{
public:
    float Seconds = 0.5f;

    /// Holds the load back and starts the rise to the given camera height.
    void Begin(std::shared_ptr<engine::SceneLoadOperation> load, float targetHeight);
    /// The camera's height a share of the way up (0 to 1): slow off the pad, fast through the sky.
    static float HeightAt(float share, float from, float to);

protected:
    /// Listens to the menu's START, which hands over its play load.
    void OnFirstFrame() override;
    void OnRemove() override;
    void OnFrame() override;

private:
    /// Rises to where the flight's camera begins: above the lander by the following camera's offset.
    void BeginFromMenu(std::shared_ptr<engine::SceneLoadOperation> load);

    engine::Ref<EventDirector> m_Director;
    engine::SubscriptionId m_Subscription = engine::NoSubscription;
    std::shared_ptr<engine::SceneLoadOperation> m_Load;
    float m_From = 0.0f;
    float m_To = 0.0f;
    float m_Elapsed = 0.0f;
};

} // namespace game
