#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/lander/AttemptEnd.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace game
{

/// One line that says, in numbers, how the attempt ended: the touchdown's speed against the level's
/// limit, or what the lander hit. Shown from the end of the attempt until the scene is loaded again.
class ResultCard final : public engine::ComponentOf<ResultCard>
{
public:
    /// The card's words for an end, the level's landing limit given, through the UI's translation.
    static std::string Line(const AttemptEnd& end, float limit,
                            const std::function<std::string_view(std::string_view)>& translate);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
    AttemptEndCause m_ShownCause = AttemptEndCause::None;
};

} // namespace game
