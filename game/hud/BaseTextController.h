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

/// A HUD text that shows one value of the mission every frame. The value is composed into a buffer that
/// the readout keeps, so a number that changes every frame costs no allocation.
class BaseTextController : public engine::Component
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    /// Appends the shown value; not called while the level manager is gone.
    virtual void ComposeValue(std::string& shown) const = 0;

    engine::Ref<engine::Text> m_Text;

private:
    std::string m_Shown;
};

/// Appends an integer in decimal, without grouping, to a string, allocating nothing once it has room.
void AppendDecimal(std::string& out, int value);

} // namespace game
