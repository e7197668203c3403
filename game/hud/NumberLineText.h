#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine
{
class Text;
}

namespace game
{

class LevelManager;

/// A line in the player's language that carries one of the level manager's numbers in its "{0}": the
/// retry proposal's percentage, the closing screen's score.
class NumberLineText final : public engine::ComponentOf<NumberLineText>
{
public:
    /// The line's words before translation, "{0}" standing for the number; text of static storage.
    std::string_view Template;
    /// The number to show, or nothing while the line is not up, so that nothing is read behind the menu.
    std::function<std::optional<long long>(const LevelManager&)> Number;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
