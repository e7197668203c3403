#include "game/world/AlphaByTime.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/world/SinePulse.h"

namespace game
{

void AlphaByTime::OnFirstFrame()
{
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void AlphaByTime::OnFrame()
{
    engine::SpriteRenderer* renderer = m_SpriteRenderer.Get();
    if (!renderer)
        return;
    renderer->Color.a = SinePulse(MinAlpha, MaxAlpha, GetEngine().GetTime().GameTime() * Frequency);
}

} // namespace game
