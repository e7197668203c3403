#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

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

private:
    /// What the texts show now.
    struct Shown
    {
        int points = 0;
        int highScore = 0;
        int level = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> m_Shown;
};

} // namespace game
