#pragma once

#include "engine/core/Ref.h"
#include "game/hud/MenuWidget.h"

namespace engine
{
class Text;
}

namespace game
{
struct LevelSettings;

/// The game's name: its object's text shown on a menu load of a plain level, where no special level's
/// notice needs its place; gone once play starts.
class EnableTextForOpeningMenu final : public engine::ComponentOf<EnableTextForOpeningMenu, MenuWidget>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

/// Its object's text shown while the menu or the end-of-attempt screen is up.
class EnableTextForMenu final : public engine::ComponentOf<EnableTextForMenu, MenuWidget>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

/// A line on the menu while progress is not being saved (the data folder cannot be created or written,
/// or the disk is full), so that the player hears of it where they look, not only in the log.
class EnableTextWhileNotSaving final : public engine::ComponentOf<EnableTextWhileNotSaving, MenuWidget>
{
protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

/// A notice of a special level on the menu: shown while the menu is up on such a level, unless the last
/// landing unlocked a new level, and pulsing on real time so it runs while the menu holds the game.
class SpecialLevelNotice : public MenuWidget
{
public:
    /// The notice's opacity at a real time in seconds: between 0.4 and 1.0, a cycle every 2π/10 s.
    static float PulseOpacity(double realSeconds);

protected:
    /// Whether the level is the kind the notice speaks of.
    virtual bool Describes(const LevelSettings& level) const = 0;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Text> m_Text;
};

/// The notice of a hardcore level.
class EnableTextForHardcoreMenu final
    : public engine::ComponentOf<EnableTextForHardcoreMenu, SpecialLevelNotice>
{
protected:
    bool Describes(const LevelSettings& level) const override;
};

/// The notice of a level with a manual landing phase; a hardcore level shows its own notice instead.
class EnableTextForManualApproach final
    : public engine::ComponentOf<EnableTextForManualApproach, SpecialLevelNotice>
{
protected:
    bool Describes(const LevelSettings& level) const override;
};

/// The notice of a level with a transmission error; a hardcore level shows its own notice instead.
class EnableTextForTransmissionErrorMenu final
    : public engine::ComponentOf<EnableTextForTransmissionErrorMenu, SpecialLevelNotice>
{
protected:
    bool Describes(const LevelSettings& level) const override;
};

} // namespace game
