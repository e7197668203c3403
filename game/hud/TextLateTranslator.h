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
/// translation. Frame steps run in creation order, so a component that rewrites the same text every frame
/// must be created before the translator, or its text shows untranslated.
class TextLateTranslator : public engine::ComponentOf<TextLateTranslator>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

} // namespace game
