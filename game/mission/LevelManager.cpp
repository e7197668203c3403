#include "mission/LevelManager.h"

#include "engine/Engine.h"
#include "services/FirebaseRemoteConfigManager.h"

#include <algorithm>
#include <cassert>

namespace game
{
namespace
{
constexpr const char* kMaxUnlockedLevelKey = "MaxUnlockedLevel";
constexpr const char* kRetriesKey = "RetriesAfterLastSuccess";
} // namespace

void LevelManager::OnCreate()
{
    if (s_Instance && s_Instance.Get() != this)
    {
        RemoveSelf();
        return;
    }
    assert(!Levels.empty() && "the level list is checked when it is loaded");
    GetEngine().KeepAcrossLoads(Owner());
    s_Instance = this;

    engine::PlayerPrefs& prefs = GetEngine().Prefs();
    const int levelCount = static_cast<int>(Levels.size());
    // A hand-edited or damaged store must not put the game on a level that does not exist.
    MaxUnlockedLevel = std::clamp(prefs.GetInt(kMaxUnlockedLevelKey, 1), 1, levelCount);
    m_RetriesAfterLastSuccess = std::max(0, prefs.GetInt(kRetriesKey, 0));
    m_CurrentLevel = MaxUnlockedLevel - 1;

    m_SceneLoadedSubscription = GetEngine().SceneLoaded().Subscribe(
        [this](const engine::Scene& scene, engine::SceneLoadMode mode) { SceneReloaded(scene, mode); });
}

void LevelManager::OnRemove()
{
    if (m_SceneLoadedSubscription != engine::NoSubscription)
        GetEngine().SceneLoaded().Unsubscribe(m_SceneLoadedSubscription);
}

const LevelSettings& LevelManager::CurrentLevel() const { return Levels.at(static_cast<std::size_t>(m_CurrentLevel)); }

float LevelManager::LevelFinalHeight() const
{
    return CurrentLevel().LanderHeightAdjustedByConfig() * (static_cast<float>(m_PercentageForRestart) * -0.01f + 1.0f);
}

float LevelManager::TimeScaleForGameplay() const
{
    const float menuFactor = IsShowingMenu ? 0.0f : 1.0f;
    const float hardcoreFactor = CurrentLevel().IsHardcore ? 1.35f : 1.0f;
    return hardcoreFactor * menuFactor * FirebaseRemoteConfigManager::CurrentGameplaySpeed();
}

float LevelManager::UnscaledDeltaTime() const
{
    return m_InScreenshotMode ? 0.0f : GetEngine().GetTime().UnscaledDeltaTime();
}

void LevelManager::SceneReloaded(const engine::Scene&, engine::SceneLoadMode)
{
    engine::Time& time = GetEngine().GetTime();
    if (m_ShowMenuOnReload)
    {
        IsShowingMenu = true;
        time.SetTimeScale(0.0f);
        m_CurrentLevel += m_LevelDelta;
        m_LevelDelta = 0;
    }
    else
    {
        IsShowingMenu = false;
        time.SetTimeScale(TimeScaleForGameplay());
        FreefallMinimumTime = CurrentLevel().FreeFallMinimumTime * FirebaseRemoteConfigManager::FreefallTimeModifier();
    }

    m_IsSlowingDownAfterCrash = false;
    m_InLandingPhase = false;
    m_LastLandingUnlockedLevel = false;
    m_LevelWasStartedAfterRewardedAd = m_PercentageForRestart > 0;
    m_PercentageForRestart = 0;
    HighScore = GetEngine().Prefs().GetInt(HighscoreKey(m_CurrentLevel), 0);
    TotalPoints = 0;
    ApproachingPlanet = false;
    m_SecondsForNextPoint = NewPointPeriod;
}

void LevelManager::RestartCurrentLevel()
{
    if (m_LastLandingUnlockedLevel && MaxUnlockedLevel == m_CurrentLevel + 2)
    {
        SwitchToNextLevel();
        return;
    }
    m_ShowMenuOnReload = false;
}

void LevelManager::SwitchToNextLevel()
{
    m_ShowMenuOnReload = true;
    if (m_CurrentLevel < static_cast<int>(Levels.size()) - 1)
        m_LevelDelta = 1;
}

void LevelManager::SwitchToPrevLevel()
{
    m_ShowMenuOnReload = true;
    if (m_CurrentLevel > 0)
        m_LevelDelta = -1;
}

void LevelManager::DismissRetryProposal()
{
    m_PercentageForRestart = 0;
    IsShowingMenu = true;
}

void LevelManager::SetScreenshotMode(bool inScreenshot)
{
    m_InScreenshotMode = inScreenshot;
    GetEngine().GetTime().SetTimeScale(inScreenshot ? 0.0f : TimeScaleForGameplay());
}

} // namespace game
