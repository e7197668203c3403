#include "game/hud/BaseTextController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"

#include <array>
#include <charconv>

namespace game
{

void BaseTextController::OnFirstFrame()
{
    m_Text = GetComponent<engine::Text>();
}

void BaseTextController::OnFrame()
{
    engine::Text* text = m_Text.Get();
    if (!text || !LevelManager::Instance())
        return;
    m_Shown.clear();
    ComposeValue(m_Shown);
    text->AssignText(m_Shown);
}

void AppendDecimal(std::string& out, int value)
{
    std::array<char, 16> digits{};
    const std::to_chars_result written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), written.ptr);
}

} // namespace game
