#pragma once

#include "engine/core/Ref.h"
#include "game/hud/MenuWidget.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine
{
class Button;
struct Image;
class Text;
class UiImage;
} // namespace engine

namespace game
{

/// A button's picture and the button itself enabled while the menu or the end-of-attempt screen is up.
class EnableButtonImageForMenu final : public engine::ComponentOf<EnableButtonImageForMenu, MenuWidget>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::UiImage> m_Image;
    engine::Ref<engine::Button> m_Button;
};

/// After a landing that unlocked a new level, gives the play button its other picture and undoes any
/// rotation or scaling, once per scene.
class ChangePlayButtonAfterNewLevel final
    : public engine::ComponentOf<ChangePlayButtonAfterNewLevel, MenuWidget>
{
public:
    std::shared_ptr<const engine::Image> AlternateImage;

protected:
    void OnFrame() override;

private:
    bool m_AlreadyChanged = false;
};

/// Shows on its object's picture whether the music is on.
class MusicToggleController final : public engine::ComponentOf<MusicToggleController, MenuWidget>
{
public:
    std::shared_ptr<const engine::Image> m_ImageForOn;
    std::shared_ptr<const engine::Image> m_ImageForOff;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::UiImage> m_Image;
};

/// Says on its object's text, in words, whether the music is on. It writes the words in the source
/// language when the switch changes; a translator created after it on the same object shows them in the
/// player's language in the same frame.
class MusicSwitchCaption final : public engine::ComponentOf<MusicSwitchCaption>
{
public:
    /// Texts of static storage.
    std::string_view WordsForOn;
    std::string_view WordsForOff;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
    std::optional<bool> m_ShownOn;
};

} // namespace game
