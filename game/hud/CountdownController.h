#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine
{
class Text;
}

namespace game
{

/// Counts down at the start of its scene on real time, whole seconds on its text, then switches its object
/// off and hands the time scale back to play. A long frame takes at most MaxTimeDeductionPerFrame off, so
/// a hitch never skips a number.
class CountdownController : public engine::ComponentOf<CountdownController>
{
public:
    float TimeToCount = 3.8f;
    static constexpr float MaxTimeDeductionPerFrame = 0.2f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
    std::string m_Shown;
};

} // namespace game
