#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
}

namespace game
{

/// Shows the attempt's points, the level's high score and the mission's name, kind and gravity on screen
/// texts, polled from the level manager every frame. The kind is a word of the UI's source language, left
/// to a translator on its text.
class HudReadout : public engine::ComponentOf<HudReadout>
{
public:
    engine::Ref<engine::Text> PointsText;
    engine::Ref<engine::Text> HighScoreText;
    engine::Ref<engine::Text> MissionText;
    engine::Ref<engine::Text> MissionKindText;
    engine::Ref<engine::Text> GravityText;

protected:
    void OnFrame() override;
};

} // namespace game
