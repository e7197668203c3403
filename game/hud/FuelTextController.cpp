#include "game/hud/FuelTextController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game
{

void FuelTextController::OnFirstFrame()
{
    m_Text = GetComponent<engine::Text>();
}

} // namespace game
