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

/// The line of the retry proposal that says how much lower the continued attempt starts, in the player's
/// language.
class RetryProposalText final : public engine::ComponentOf<RetryProposalText>
{
public:
    /// The line's words before translation; "{0}" stands for the percentage.
    static constexpr std::string_view Template = "CONTINUE {0}% LOWER";

    /// The template (translated) with the percentage put in.
    static std::string Compose(std::string_view translatedTemplate, int percentage);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
