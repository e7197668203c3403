#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
}

namespace game
{

/// Shows the attempt's points, the level's high score and the mission on screen texts, polled from the
/// level manager every frame.
class HudReadout : public engine::ComponentOf<HudReadout>
{
public:
    engine::Ref<engine::Text> PointsText;
    engine::Ref<engine::Text> HighScoreText;
    engine::Ref<engine::Text> MissionText;

protected:
    void OnFrame() override;
};

} // namespace game
