#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
}

namespace game
{

/// The line under a special level's notice that says what the notice means: shown exactly while its
/// notice is. When another notice shares the spot (a transmission error on a manual-landing level), the
/// notice and this line move up by StackOffset canvas units, so the two pairs stand one above the other.
class NoticeExplanation final : public engine::ComponentOf<NoticeExplanation>
{
public:
    engine::Ref<engine::Text> Notice;
    engine::Ref<engine::Text> SharesTheSpotWith;
    float StackOffset = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
    float m_NoticeY = 0.0f;
    float m_OwnY = 0.0f;
};

} // namespace game
