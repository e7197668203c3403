#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/mission/LevelSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

/// Carries the player's progress through the game and survives every scene load: the level list,
/// unlocks, failed attempts, points and high scores, and whether each load of the main scene is a
/// frozen menu or an attempt in progress.
class LevelManager : public engine::ComponentOf<LevelManager>
{
public:
    /// The live level manager, or nullptr.
    static LevelManager* Instance() { return s_Instance.Get(); }

    // Editor-set and shared fields.
    std::vector<LevelSettings> Levels;
    int MaxUnlockedLevel = 1;
    int TotalPoints = 0;
    int HighScore = 0;
    /// Nothing reads it yet.
    bool ShowSuccessSummary = false;
    bool IsShowingMenu = false;
    /// Nothing reads it yet.
    bool LandingWasPerfect = false;
    float NewPointPeriod = 0.5f;
    bool ApproachingPlanet = false;
    float FreefallMinimumTime = 3.0f;
    float LandingPhaseHeight = 18.0f;

    // Lookups.
    const LevelSettings& CurrentLevel() const;
    int CurrentLevelIndex() const { return m_CurrentLevel; }
    int LevelNumber() const { return m_CurrentLevel + 1; }
    /// The current level's start height after the remote height modifier and, after enough failed attempts
    /// in a row, the lowering factor.
    float LanderHeightAdjustedByConfig() const;
    /// Start height of the lander in this attempt: lower after an accepted retry proposal.
    float LevelFinalHeight() const;
    /// The time scale play should run at now: 0 behind the menu, faster on hardcore levels.
    float TimeScaleForGameplay() const;
    /// Real duration of the last frame, or 0 while screenshots are taken.
    float UnscaledDeltaTime() const;

    // State read by other parts of the game.
    bool InPlanetDemoMode() const { return m_ShowMenuOnReload; }
    bool LastLandingUnlockedNewLevel() const { return m_LastLandingUnlockedLevel; }
    bool ShowRestartProposal() const { return m_PercentageForRestart > 0; }
    int PercentageForRestart() const { return m_PercentageForRestart; }
    int RetriesAfterLastSuccess() const { return m_RetriesAfterLastSuccess; }
    bool InLandingPhase() const { return m_InLandingPhase; }
    bool IsSlowingDownAfterCrash() const { return m_IsSlowingDownAfterCrash; }
    void SetIsSlowingDownAfterCrash(bool slowing) { m_IsSlowingDownAfterCrash = slowing; }
    bool LevelWasStartedAfterRewardedAd() const { return m_LevelWasStartedAfterRewardedAd; }
    bool InScreenshotMode() const { return m_InScreenshotMode; }
    /// The last mission has just been completed: the closing screen shows over the menu until the player
    /// leaves it or the scene reloads.
    bool ShowClosingScreen() const { return m_ShowClosingScreen; }
    /// The sum of every mission's stored high score (junk below zero counts as nothing).
    long long CampaignScore() const;
    /// A mission's stored best, or nothing for a mission never scored on (junk below zero reads 0).
    std::optional<int> StoredHighScore(int levelIndex) const;

    // Level switching: each prepares the next scene load; the caller then reloads the main scene.
    /// After a landing that unlocked the next level, its menu; otherwise play of this level again.
    void RestartCurrentLevel();
    void SwitchToNextLevel();
    void SwitchToPrevLevel();

    /// Closes the retry proposal and shows the menu.
    void DismissRetryProposal();
    /// Closes the closing screen, uncovering the last mission's menu.
    void DismissClosingScreen() { m_ShowClosingScreen = false; }
    /// The next load shows the first mission's menu, to fly the missions again.
    void SwitchToFirstLevel();
    /// The player's pause in flight: the game stands still until it is resumed or left for the menu.
    /// Only a running attempt can be paused; a scene load ends the pause.
    bool FlightPaused() const { return m_FlightPaused; }
    void PauseFlight(bool paused);
    /// The next load shows this level's menu, the running attempt given up.
    void ReturnToMenu();
    /// Freezes the game while the screenshot tool captures.
    void SetScreenshotMode(bool inScreenshot);

    // In-flight scoring.
    /// The lander's engine has been off for at least the level's free-fall threshold.
    bool IsFreefallActivated() const;
    /// Points of the running free fall as the HUD shows them: 100 per whole second from the threshold on.
    int ComputeTemporaryFreefallPoints() const;
    /// Banks the running free fall's points into the attempt's: called as the fall ends by a rock, the
    /// engine or the approach (a crash forfeits them).
    void ApplyFreefallAward();
    /// Points of the last banked free fall, and how many falls this attempt banked so far: the HUD shows
    /// the points going into the score.
    int LastBankedFreefallPoints() const { return m_LastBankedFreefallPoints; }
    int BankedFreefalls() const { return m_BankedFreefalls; }
    void ApplySoCloseAward() { TotalPoints += 50; }
    void ApplyRockDestructionBonus() { TotalPoints += 200; }

    // End of an attempt.
    /// Settles the attempt: landing award, failed-attempt count, high score, unlock, stored progress; after
    /// a crash the retry proposal is decided a moment later.
    void ReportFinishedGame(bool wasSuccess);

    /// Stored-preference key of a level's high score.
    static std::string HighscoreKey(int levelIndex) { return "Highscore_" + std::to_string(levelIndex); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

private:
    void SceneReloaded(const engine::Scene& scene, engine::SceneLoadMode mode);
    void ApplyPendingLevelMove();
    void CountTimePoints(bool thrusting);
    void FollowFlightPhases(class LanderController& lander);
    void StoreAttempt(bool wasSuccess);
    engine::Routine ReportFinishedGameAfterSlowdown(bool wasSuccess, float timeInSeconds);
    int ComputeRestartPercentage() const;

    static inline engine::Ref<LevelManager> s_Instance;

    int m_CurrentLevel = 0;
    bool m_LastLandingUnlockedLevel = false;
    bool m_ShowMenuOnReload = true;
    float m_SecondsForNextPoint = 0.0f;
    int m_LevelDelta = 0;
    bool m_InLandingPhase = false;
    bool m_InScreenshotMode = false;
    bool m_FlightPaused = false;
    bool m_IsSlowingDownAfterCrash = false;
    int m_RetriesAfterLastSuccess = 0;
    int m_PercentageForRestart = 0;
    bool m_LevelWasStartedAfterRewardedAd = false;
    bool m_ShowClosingScreen = false;
    int m_LastBankedFreefallPoints = 0;
    int m_BankedFreefalls = 0;
    engine::SubscriptionId m_SceneLoadedSubscription{};
    engine::SubscriptionId m_SceneActivatingSubscription{};
};

} // namespace game
