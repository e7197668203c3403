#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine
{
class Canvas;
class GameObject;
} // namespace engine

namespace game
{

/// Spawns the near-miss, landing and rock texts for the lander's events, as children of its own object
/// inside the HUD canvas; the copies live and go by themselves.
class GameplayTextManager : public engine::ComponentOf<GameplayTextManager>
{
public:
    engine::Ref<engine::GameObject> m_SoCloseText;
    engine::Ref<engine::GameObject> m_GoodLandingText;
    engine::Ref<engine::GameObject> m_BoostText;

    void OnSoCloseAction(engine::Vec3 position);
    void OnGoodLanding();
    void OnRockDestruction(engine::Vec3 position);

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Canvas> m_Canvas;
};

} // namespace game
