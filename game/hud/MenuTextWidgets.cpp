#include "game/hud/MenuTextWidgets.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"

#include <cmath>

namespace game
{

void EnableTextForMenu::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void EnableTextForOpeningMenu::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void EnableTextForOpeningMenu::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = Levels();
    const LevelSettings* level = CurrentLevel();
    if (!text || !levels || !level)
        return;
    const bool special = level->IsHardcore || level->ManualLandingPhase || level->IsTransmissionError;
    SetEnabledIfChanged(*text, levels->InPlanetDemoMode() && levels->IsShowingMenu && !special);
}

void EnableTextForMenu::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = Levels();
    if (text && levels)
        SetEnabledIfChanged(*text, levels->IsShowingMenu);
}

void EnableTextWhileNotSaving::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void EnableTextWhileNotSaving::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = Levels();
    if (text && levels)
        SetEnabledIfChanged(*text, levels->IsShowingMenu && GetEngine().Prefs().SavingFails());
}

float SpecialLevelNotice::PulseOpacity(double realSeconds)
{
    return static_cast<float>(0.7 + 0.3 * std::sin(10.0 * realSeconds));
}

void SpecialLevelNotice::OnFirstFrame()
{
    m_Text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void SpecialLevelNotice::OnFrame()
{
    engine::Text* text = m_Text.Get();
    const LevelManager* levels = Levels();
    const LevelSettings* level = CurrentLevel();
    if (!text || !levels || !level)
        return;
    SetEnabledIfChanged(*text,
                        levels->IsShowingMenu && Describes(*level) && !levels->LastLandingUnlockedNewLevel());
    engine::Color color = text->GetColor();
    color.a = PulseOpacity(GetEngine().GetTime().RealTime());
    text->SetColor(color);
}

bool EnableTextForHardcoreMenu::Describes(const LevelSettings& level) const
{
    return level.IsHardcore;
}

bool EnableTextForManualApproach::Describes(const LevelSettings& level) const
{
    return level.ManualLandingPhase && !level.IsHardcore;
}

bool EnableTextForTransmissionErrorMenu::Describes(const LevelSettings& level) const
{
    return level.IsTransmissionError && !level.IsHardcore;
}

} // namespace game
