#include "game/hud/MenuButtonLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/services/AudioManager.h"

namespace game
{

engine::Color MenuButtonLook::ColorFor(bool pressed, bool focused, bool hovered)
{
    if (pressed)
        return Pressed;
    if (focused)
        return Focused;
    return hovered ? Hovered : Idle;
}

void MenuButtonLook::OnCreate()
{
    m_Button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    m_Image = engine::Ref<engine::UiImage>(GetComponent<engine::UiImage>());
    if (engine::Button* button = m_Button.Get())
        button->OnClick.Subscribe(
            []
            {
                if (AudioManager* audio = AudioManager::Instance())
                    audio->PlaySound(audio->Settings.MenuClick);
            });
}

void MenuButtonLook::OnFrame()
{
    engine::Button* button = m_Button.Get();
    engine::UiImage* image = m_Image.Get();
    if (button && image)
        image->SetColor(ColorFor(button->IsPressed(), button->IsFocused(), button->IsHovered()));
}

} // namespace game
