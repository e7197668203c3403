#include "game/camera/FreeFallSpriteEnabler.h"

#include "engine/render/SpriteRenderer.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game
{

void FreeFallSpriteEnabler::OnFirstFrame()
{
    m_SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = m_SpriteRenderer.Get())
        sprite->SetEnabled(false);
    m_InitializationTime = TimeToRemove;
}

void FreeFallSpriteEnabler::OnFrame()
{
    const LevelManager* levels = LevelManager::Instance();
    engine::SpriteRenderer* sprite = m_SpriteRenderer.Get();
    if (!levels || !sprite)
        return;
    const float dt = levels->UnscaledDeltaTime();
    bool show = false;
    if (levels->IsFreefallActivated())
    {
        m_TimeLeftToRemove = TimeToRemove;
        m_InitializationTime -= dt;
        show = true;
    }
    else
    {
        m_TimeLeftToRemove -= dt;
        show = m_TimeLeftToRemove > 0.0f;
    }
    if (show)
    {
        const float fadingOut = m_TimeLeftToRemove / TimeToRemove;
        const float fadingIn = 1.0f - m_InitializationTime / TimeToRemove;
        sprite->Color.a = std::clamp(std::min(fadingOut, fadingIn), 0.0f, 1.0f);
    }
    if (sprite->Enabled() != show)
    {
        sprite->SetEnabled(show);
        m_InitializationTime = TimeToRemove;
    }
}

} // namespace game
