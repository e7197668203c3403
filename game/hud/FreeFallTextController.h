#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string>

namespace engine
{
class Text;
}

namespace game
{

/// Shows the points of the free fall in progress, and after it ends keeps the last points on screen,
/// fading out over TimeToRemove seconds of real time. Points that went into the score rise towards it
/// as they fade, by BankRise canvas units; points lost in a crash fade where they are.
class FreeFallTextController : public engine::ComponentOf<FreeFallTextController>
{
public:
    float TimeToRemove = 1.0f;
    float BankRise = 300.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowPoints(engine::Text& text, int points);

    void FollowBank(const class LevelManager& levels, engine::Vec2 restingAt);

    engine::Ref<engine::Text> m_Text;
    float m_TimeLeftToRemove = 0.0f;
    int m_BanksSeen = 0;
    bool m_Rising = false;
    engine::Vec2 m_RestingAt;
    std::string m_Shown;
};

} // namespace game
