#include "game/hud/MenuButtonWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/mission/LevelManager.h"
#include "game/services/AudioManager.h"

#include <string>

namespace game
{

void EnableButtonImageForMenu::OnFirstFrame()
{
    m_Image = engine::Ref<engine::UiImage>(GetComponent<engine::UiImage>());
    m_Button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void EnableButtonImageForMenu::OnFrame()
{
    engine::UiImage* image = m_Image.Get();
    engine::Button* button = m_Button.Get();
    const LevelManager* levels = Levels();
    if (!image || !button || !levels)
        return;
    // The picture's flag alone decides: the button follows it, whatever its own flag says.
    const bool shown = levels->IsShowingMenu;
    if (image->Enabled() == shown)
        return;
    image->SetEnabled(shown);
    button->SetEnabled(shown);
}

void ChangePlayButtonAfterNewLevel::OnFrame()
{
    const LevelManager* levels = Levels();
    if (m_AlreadyChanged || !levels || !levels->LastLandingUnlockedNewLevel())
        return;
    if (engine::UiImage* image = GetComponent<engine::UiImage>())
        image->SetSprite(AlternateImage);
    engine::Transform& transform = Owner().GetTransform();
    transform.SetLocalRotation(engine::Quat::Identity());
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    m_AlreadyChanged = true;
}

void MusicToggleController::OnFirstFrame()
{
    m_Image = engine::Ref<engine::UiImage>(GetComponent<engine::UiImage>());
}

void MusicToggleController::OnFrame()
{
    engine::UiImage* image = m_Image.Get();
    const AudioManager* audio = AudioManager::Instance();
    if (!image || !audio)
        return;
    const std::shared_ptr<const engine::Image>& wanted =
        audio->IsMusicEnabled() ? m_ImageForOn : m_ImageForOff;
    if (image->Sprite() != wanted)
        image->SetSprite(wanted);
}

void MusicSwitchCaption::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void MusicSwitchCaption::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const AudioManager* audio = AudioManager::Instance();
    if (!text || !audio)
        return;
    const bool on = audio->IsMusicEnabled();
    if (m_ShownOn == on)
        return;
    text->SetText(std::string(on ? WordsForOn : WordsForOff));
    m_ShownOn = on;
}

} // namespace game
