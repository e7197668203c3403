#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
}

namespace game
{

/// The engine budget's caption: it takes its text element and leaves the words as the scene gives them;
/// the budget itself is shown by the gauge beside it.
class FuelTextController : public engine::ComponentOf<FuelTextController>
{
protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
