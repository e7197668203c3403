#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace engine
{
class Text;
class RectTransform;
} // namespace engine

namespace game
{

/// The lander's speed as a number beside the lander, in flight only. Near the ground it turns amber as the
/// speed comes close to the level's landing limit and red past it, so that the one number a touchdown
/// depends on is where the player looks.
class LanderSpeedReadout final : public engine::ComponentOf<LanderSpeedReadout>
{
public:
    /// Below this height above the pad the colour warns; higher up the speed cannot hurt yet.
    float WarningHeight = 40.0f;
    /// Share of the limit from which the number turns amber.
    float CautionShare = 0.75f;
    /// World units from the lander's centre to the number's left edge.
    float SideOffset = 1.4f;

    /// The colour of a speed at a height for a landing limit.
    static engine::Color ColorFor(float speed, float height, float limit, float warningHeight,
                                  float cautionShare);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::RectTransform> m_Rect;
    std::string m_Shown;
    // Warned of this pass over the limit; armed again once the speed is back under it.
    bool m_Warned = false;
};

} // namespace game
