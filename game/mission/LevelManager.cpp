#include "game/mission/LevelManager.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/PersistentSingleton.h"
#include "game/lander/LanderController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FirebaseRemoteConfigManager.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace game
{
namespace
{
constexpr const char* kMaxUnlockedLevelKey = "MaxUnlockedLevel";
constexpr const char* kRetriesKey = "RetriesAfterLastSuccess";
constexpr float kEndDecisionDelaySeconds = 0.25f;
// Added to a landing's points in the analytics report only, so that landings stand apart from crashes there.
constexpr int kLandingReportBonus = 1000000;
// A crash lower than this counts as one at this height, so a continued attempt never starts lower.
constexpr float kLowestRestartHeight = 90.0f;
} // namespace

void LevelManager::OnCreate()
{
    // The object may carry other live behaviour, so a later copy removes only this component.
    if (!engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Component))
        return;
    assert(!Levels.empty() && "the level list is checked when it is loaded");

    engine::PlayerPrefs& prefs = GetEngine().Prefs();
    const int levelCount = static_cast<int>(Levels.size());
    // A hand-edited or damaged store must not put the game on a level that does not exist.
    MaxUnlockedLevel = std::clamp(prefs.GetInt(kMaxUnlockedLevelKey, 1), 1, levelCount);
    m_RetriesAfterLastSuccess = std::max(0, prefs.GetInt(kRetriesKey, 0));
    m_CurrentLevel = MaxUnlockedLevel - 1;

    m_SceneLoadedSubscription = GetEngine().SceneLoaded().Subscribe(
        [this](const engine::Scene& scene, engine::SceneLoadMode mode) { SceneReloaded(scene, mode); });
    // The move to another level must be settled before the menu's scene is built: the world set, the
    // backdrop and the camera's effects read the current level as they are created.
    m_SceneActivatingSubscription =
        GetEngine().SceneActivating().Subscribe([this](int) { ApplyPendingLevelMove(); });
}

void LevelManager::OnRemove()
{
    if (m_SceneLoadedSubscription != engine::NoSubscription)
        GetEngine().SceneLoaded().Unsubscribe(m_SceneLoadedSubscription);
    if (m_SceneActivatingSubscription != engine::NoSubscription)
        GetEngine().SceneActivating().Unsubscribe(m_SceneActivatingSubscription);
}

const LevelSettings& LevelManager::CurrentLevel() const
{
    return Levels.at(static_cast<std::size_t>(m_CurrentLevel));
}

float LevelManager::LanderHeightAdjustedByConfig() const
{
    using Tuning = FirebaseRemoteConfigManager;
    float height = CurrentLevel().LanderHeight * Tuning::CurrentLevelHeightModifier();
    if (m_RetriesAfterLastSuccess >= Tuning::CurrentLoweringMinRetries())
        height *= Tuning::CurrentLoweringFactor();
    return height;
}

float LevelManager::LevelFinalHeight() const
{
    return LanderHeightAdjustedByConfig() * (static_cast<float>(m_PercentageForRestart) * -0.01f + 1.0f);
}

float LevelManager::TimeScaleForGameplay() const
{
    const float menuFactor = IsShowingMenu || m_FlightPaused ? 0.0f : 1.0f;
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
    }
    else
    {
        IsShowingMenu = false;
        time.SetTimeScale(TimeScaleForGameplay());
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->ReportLevelStarted(m_CurrentLevel);
        FreefallMinimumTime =
            CurrentLevel().FreeFallMinimumTime * FirebaseRemoteConfigManager::FreefallTimeModifier();
    }

    m_IsSlowingDownAfterCrash = false;
    m_FlightPaused = false;
    m_InLandingPhase = false;
    m_LastLandingUnlockedLevel = false;
    m_ShowClosingScreen = false;
    m_LevelWasStartedAfterRewardedAd = m_PercentageForRestart > 0;
    m_PercentageForRestart = 0;
    HighScore = GetEngine().Prefs().GetInt(HighscoreKey(m_CurrentLevel), 0);
    TotalPoints = 0;
    m_LastBankedFreefallPoints = 0;
    m_BankedFreefalls = 0;
    ApproachingPlanet = false;
    m_SecondsForNextPoint = NewPointPeriod;
}

void LevelManager::ApplyPendingLevelMove()
{
    if (!m_ShowMenuOnReload)
        return;
    m_CurrentLevel += m_LevelDelta;
    m_LevelDelta = 0;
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

void LevelManager::SwitchToFirstLevel()
{
    m_ShowMenuOnReload = true;
    m_LevelDelta = -m_CurrentLevel;
}

long long LevelManager::CampaignScore() const
{
    long long total = 0;
    for (int level = 0; level < static_cast<int>(Levels.size()); ++level)
        total += StoredHighScore(level).value_or(0);
    return total;
}

std::optional<int> LevelManager::StoredHighScore(int levelIndex) const
{
    const engine::PlayerPrefs& prefs = GetEngine().Prefs();
    const std::string key = HighscoreKey(levelIndex);
    if (!prefs.HasKey(key))
        return std::nullopt;
    return std::max(0, prefs.GetInt(key, 0));
}

void LevelManager::PauseFlight(bool paused)
{
    const LanderController* lander = LanderController::Instance();
    const bool running = !IsShowingMenu && !m_IsSlowingDownAfterCrash && m_PercentageForRestart == 0 &&
                         lander && !lander->IsLanded && !lander->IsDestroyed;
    if (paused && !running)
        return;
    m_FlightPaused = paused;
    GetEngine().GetTime().SetTimeScale(TimeScaleForGameplay());
}

void LevelManager::ReturnToMenu()
{
    m_ShowMenuOnReload = true;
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

namespace game
{

void LevelManager::OnFrame()
{
    if (!IsShowingMenu && !m_IsSlowingDownAfterCrash && m_PercentageForRestart == 0)
    {
        if (LanderController* lander = LanderController::Instance())
        {
            CountTimePoints(lander->IsThrusting);
            FollowFlightPhases(*lander);
        }
    }
    if (!m_IsSlowingDownAfterCrash)
        GetEngine().GetTime().SetTimeScale(TimeScaleForGameplay());
}

void LevelManager::CountTimePoints(bool thrusting)
{
    const float engineFactor = thrusting ? 0.32f : 1.5f;
    const float levelFactor = static_cast<float>(m_CurrentLevel) * 0.1f + 1.0f;
    m_SecondsForNextPoint -= GetEngine().GetTime().DeltaTime() * engineFactor * levelFactor;
    if (m_SecondsForNextPoint < 0.0f)
    {
        TotalPoints += 1;
        m_SecondsForNextPoint = NewPointPeriod;
    }
}

void LevelManager::FollowFlightPhases(LanderController& lander)
{
    const LevelSettings& level = CurrentLevel();
    if (lander.Owner().GetTransform().LocalPosition().y < LandingPhaseHeight && level.ManualLandingPhase)
        m_InLandingPhase = true;
    if (!ApproachingPlanet)
        return;
    if (level.MannedDescription == "Flyby" && !lander.IsLanded && !lander.IsDestroyed)
        lander.ReportSuccessfulFlyby();
    lander.StopFreefall();
}

bool LevelManager::IsFreefallActivated() const
{
    const LanderController* lander = LanderController::Instance();
    return lander && FreefallMinimumTime <= lander->FreefallTime();
}

void LevelManager::ApplyFreefallAward()
{
    const int points = ComputeTemporaryFreefallPoints();
    if (points <= 0)
        return;
    TotalPoints += points;
    m_LastBankedFreefallPoints = points;
    ++m_BankedFreefalls;
}

int LevelManager::ComputeTemporaryFreefallPoints() const
{
    const LanderController* lander = LanderController::Instance();
    if (!lander)
        return 0;
    const float seconds = lander->FreefallTime() - FreefallMinimumTime + 1.0f;
    const int points = static_cast<int>(seconds) * 100;
    return points >= 0 ? points : 0;
}

void LevelManager::ReportFinishedGame(bool wasSuccess)
{
    if (wasSuccess)
    {
        TotalPoints += m_CurrentLevel * 1000 + 1000;
        m_RetriesAfterLastSuccess = 0;
    }
    else if (m_RetriesAfterLastSuccess < INT_MAX)
    {
        // A stored count at the top of the range stays there rather than wrapping to negative.
        m_RetriesAfterLastSuccess += 1;
    }
    StoreAttempt(wasSuccess);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->ReportGameplayEnded(m_CurrentLevel + 1,
                                       wasSuccess ? TotalPoints + kLandingReportBonus : TotalPoints);

    if (wasSuccess)
    {
        m_PercentageForRestart = 0;
        IsShowingMenu = true;
        m_ShowClosingScreen = m_CurrentLevel == static_cast<int>(Levels.size()) - 1;
        return;
    }
    StartRoutine(ReportFinishedGameAfterSlowdown(false, kEndDecisionDelaySeconds));
}

void LevelManager::StoreAttempt(bool wasSuccess)
{
    engine::PlayerPrefs& prefs = GetEngine().Prefs();
    prefs.SetInt(kRetriesKey, m_RetriesAfterLastSuccess);
    if (TotalPoints > HighScore)
    {
        HighScore = TotalPoints;
        prefs.SetInt(HighscoreKey(m_CurrentLevel), HighScore);
    }
    const int levelCount = static_cast<int>(Levels.size());
    m_LastLandingUnlockedLevel =
        wasSuccess && MaxUnlockedLevel < levelCount && m_CurrentLevel + 1 == MaxUnlockedLevel;
    if (m_LastLandingUnlockedLevel)
    {
        MaxUnlockedLevel = m_CurrentLevel + 2;
        prefs.SetInt(kMaxUnlockedLevelKey, MaxUnlockedLevel);
    }
    prefs.Flush();
}

engine::Routine LevelManager::ReportFinishedGameAfterSlowdown(bool wasSuccess, float timeInSeconds)
{
    co_await engine::WaitForRealSeconds(timeInSeconds);
    if (wasSuccess || m_LevelWasStartedAfterRewardedAd || m_CurrentLevel < 1)
        m_PercentageForRestart = 0;
    else
        m_PercentageForRestart = ComputeRestartPercentage();
    if (m_PercentageForRestart == 0)
        IsShowingMenu = true;
}

int LevelManager::ComputeRestartPercentage() const
{
    const LanderController* lander = LanderController::Instance();
    const float crashHeight = lander ? lander->Owner().GetTransform().Position().y : 0.0f;
    const float height = std::max(kLowestRestartHeight, crashHeight);
    const float startHeight = LanderHeightAdjustedByConfig();
    if (!(startHeight > 0.0f))
        return 0;
    // Capped before the conversion: a crash far above a low start would not fit an int.
    const int left = static_cast<int>(std::min(100.0f, height * 100.0f / startHeight));
    const int descended = 100 - left;
    return descended > FirebaseRemoteConfigManager::RewardedAdsMinimumPercentage() ? descended : 0;
}

} // namespace game
