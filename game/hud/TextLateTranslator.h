#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
}

namespace game
{

/// Shows a UI text in the player's language: every frame it replaces its object's text by the
/// translation. A component that rewrites the same text every frame must come before it on the object's
/// frame order (be created first), or its text shows untranslated.
class TextLateTranslator : public engine::ComponentOf<TextLateTranslator>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
