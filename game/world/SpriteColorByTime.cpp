#include "game/world/SpriteColorByTime.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/world/SinePulse.h"

namespace game
{

void SpriteColorByTime::OnFirstFrame()
{
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteColorByTime::OnFrame()
{
    engine::SpriteRenderer* renderer = m_SpriteRenderer.Get();
    if (!renderer)
        return;
    const double argument = GetEngine().GetTime().GameTime() * Frequency + FrequencyOffset;
    const float grey = SinePulse(MinColor, MaxColor, argument);
    renderer->Color = {grey, grey, grey, 1.0f};
}

} // namespace game
