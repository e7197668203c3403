#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace game
{

/// The closing screen's line with the player's score over every mission, in the player's language.
class CampaignScoreText final : public engine::ComponentOf<CampaignScoreText>
{
public:
    /// The line's words before translation; "{0}" stands for the score.
    static constexpr std::string_view Template = "TOTAL SCORE: {0}";

    /// The template (translated) with the score put in.
    static std::string Compose(std::string_view translatedTemplate, long long score);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
