#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <limits>

namespace engine
{
class Canvas;
class RectTransform;
class Text;
} // namespace engine

namespace game
{

/// A floating award text that tracks a world point: it stands at its point's height, stays invisible for
/// its hidden time, then fades out on real time and removes its object. The near-miss and bonus-point
/// texts are this with their own timings.
class FollowingAwardText : public engine::Component
{
public:
    float TimeToLive = 1.25f;
    float HiddenTime = 0.35f;
    engine::Vec2 CollisionOffset{160.0f, -70.0f};
    float ShowingDuration = 0.9f;
    engine::Vec3 PositionToFollow;
    /// The text rises with its point no higher than this anchored height, clear of what the HUD shows
    /// above it (the free-fall readout).
    float HighestAnchoredHeight = std::numeric_limits<float>::infinity();
    engine::Ref<engine::Canvas> ParentCanvas;

    void Initialize(engine::Vec3 positionToFollow, engine::Canvas& parentCanvas);
    void UpdatePosition();

protected:
    void OnFrame() override;
    /// Called once, on the first frame the text would show; false removes the text unseen.
    virtual bool OnFirstShown() { return true; }

private:
    engine::Ref<engine::RectTransform> m_Transform;
    engine::Ref<engine::Text> m_Text;
    bool m_ReachedShowing = false;
};

} // namespace game
