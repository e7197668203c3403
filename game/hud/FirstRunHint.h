#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
}

namespace game
{

/// Tells a new player how to fly: its text shows until the first attempt has ended (no attempt ever
/// failed and no level beyond the first opened) and goes as soon as the player fires the engine.
class FirstRunHint final : public engine::ComponentOf<FirstRunHint>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
    bool m_Fired = false;
};

} // namespace game
