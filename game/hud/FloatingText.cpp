#include "game/hud/FloatingText.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game::FloatingText
{

float Opacity(float timeToLive, float showingDuration)
{
    if (timeToLive > showingDuration)
        return 0.0f;
    // A zero fade would divide by zero: such a text shows for no time at all.
    if (!(showingDuration > 0.0f))
        return 0.0f;
    return std::clamp(timeToLive / showingDuration, 0.0f, 1.0f);
}

float RealFrameSeconds(engine::Engine& engine)
{
    if (const LevelManager* levels = LevelManager::Instance())
        return levels->UnscaledDeltaTime();
    return engine.GetTime().UnscaledDeltaTime();
}

void SetOpacity(engine::Text& text, float opacity)
{
    engine::Color color = text.GetColor();
    color.a = opacity;
    text.SetColor(color);
}

float AnchoredHeight(engine::Engine& engine, engine::Vec3 worldPoint)
{
    const engine::Camera* camera = engine.FindComponent<engine::Camera>();
    if (!camera)
        return 0.0f;
    return camera->WorldToViewportPoint(worldPoint).y * CanvasReferenceHeight;
}

} // namespace game::FloatingText
