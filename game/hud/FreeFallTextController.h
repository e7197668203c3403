#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine
{
class Text;
}

namespace game
{

/// Shows the points of the free fall in progress, and after it ends keeps the last points on screen,
/// fading out over TimeToRemove seconds of real time.
class FreeFallTextController : public engine::ComponentOf<FreeFallTextController>
{
public:
    float TimeToRemove = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowPoints(engine::Text& text, int points);

    engine::Ref<engine::Text> m_Text;
    float m_TimeLeftToRemove = 0.0f;
    std::string m_Shown;
};

} // namespace game
