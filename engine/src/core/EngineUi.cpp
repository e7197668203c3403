// The UI pass of the frame: after the frame steps and routines, so it draws what they left, and before the
// end of the frame, while this frame's input is still there for the buttons.
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "ui/UiPass.h"

namespace engine
{

void Engine::RunUiPass()
{
    std::vector<Canvas*> canvases;
    for (Component* component : m_Registry)
        if (auto* canvas = dynamic_cast<Canvas*>(component); canvas && canvas->IsActiveAndEnabled())
            canvases.push_back(canvas);
    UiPass(m_Input, m_Ui).Run(canvases);
}

} // namespace engine
