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

/// Spawns a bonus-point text for every bonus the lander collects, as a child of its own object.
class BonusPointsTextManager : public engine::ComponentOf<BonusPointsTextManager>
{
public:
    /// The bonus-point template, under the near-miss field's name.
    engine::Ref<engine::GameObject> m_SoCloseText;

    void OnBonusPointGathered(engine::Vec3 position);

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Canvas> m_Canvas;
};

} // namespace game
