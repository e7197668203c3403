#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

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
