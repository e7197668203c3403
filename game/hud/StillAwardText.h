#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine
{
class Canvas;
class Text;
} // namespace engine

namespace game
{

/// A floating award text that stays where it was put: invisible for its hidden time, then fading out on
/// real time, then removing its object. The rock and landing texts are this with their own contents.
class StillAwardText : public engine::Component
{
public:
    float TimeToLive = 1.25f;
    float HiddenTime = 0.35f;
    float ShowingDuration = 0.9f;

protected:
    /// Takes the canvas and the own text element, and shows the given words on it.
    void Start(engine::Canvas& parentCanvas, std::string shown);
    void OnFrame() override;

private:
    engine::Ref<engine::Canvas> m_ParentCanvas;
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
