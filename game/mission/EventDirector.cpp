#include "game/mission/EventDirector.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MenuCommands.h"
#include "game/services/AdvertisingManager.h"
#include "game/services/AudioManager.h"

#include <string>
#include <string_view>

namespace game
{

template <class Switch> void EventDirector::ChangeScene(Switch prepareNextLoad)
{
    if (m_LoadingSceneAlready)
        return;
    m_LoadingSceneAlready = true;
    prepareNextLoad(*LevelManager::Instance());
    ReloadActiveScene();
}

void EventDirector::ReloadActiveScene()
{
    m_PendingLoad = GetEngine().LoadSceneAsync(GetEngine().ActiveSceneIndex());
}

void EventDirector::OnStartNewGame()
{
    if (m_LoadingSceneAlready)
        return;
    LevelManager& levels = *LevelManager::Instance();
    const bool fromMenu = levels.InPlanetDemoMode();
    ChangeScene([](LevelManager& manager) { manager.RestartCurrentLevel(); });
    if (fromMenu && !levels.InPlanetDemoMode() && m_PendingLoad)
    {
        m_LeavingMenuForFlight = true;
        PlayLoadFromMenu.Invoke(m_PendingLoad);
    }
}

void EventDirector::MoveToNextPlanet()
{
    ChangeScene([](LevelManager& levels) { levels.SwitchToNextLevel(); });
}

void EventDirector::MoveToPrevPlanet()
{
    ChangeScene([](LevelManager& levels) { levels.SwitchToPrevLevel(); });
}

void EventDirector::OnToggleMusic()
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetIsMusicEnabled(!audio->IsMusicEnabled());
}

void EventDirector::CloseRetryProposal()
{
    if (LevelManager* levels = LevelManager::Instance())
        levels->DismissRetryProposal();
}

void EventDirector::CloseClosingScreen()
{
    if (LevelManager* levels = LevelManager::Instance())
        levels->DismissClosingScreen();
}

void EventDirector::ReplayFirstMission()
{
    ChangeScene([](LevelManager& levels) { levels.SwitchToFirstLevel(); });
}

void EventDirector::PauseFlight()
{
    LevelManager* levels = LevelManager::Instance();
    if (!levels)
        return;
    levels->PauseFlight(true);
    // The lander's steps stand still too, so the engine's loop is silenced here; they set it again.
    if (AudioManager* audio = AudioManager::Instance(); audio && levels->FlightPaused())
        audio->SetThrustingSound(false);
}

void EventDirector::ResumeFlight()
{
    if (LevelManager* levels = LevelManager::Instance())
        levels->PauseFlight(false);
}

void EventDirector::LeaveFlightForMenu()
{
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->FlightPaused())
        return;
    ChangeScene([](LevelManager& manager) { manager.ReturnToMenu(); });
}

void EventDirector::StartShowingRewardedVideo()
{
    AdvertisingManager* adverts = AdvertisingManager::Instance();
    if (!adverts)
        return;
    // The director goes with its scene; the callback may come after a reload, so it holds a handle.
    adverts->TryShowingRewardedAd(
        [self = engine::Ref<EventDirector>(this)]
        {
            if (EventDirector* director = self.Get())
                director->OnRewardedVideoSuccess();
        });
}

void EventDirector::OnRewardedVideoSuccess()
{
    LevelManager::Instance()->RestartCurrentLevel();
    ReloadActiveScene();
}

void EventDirector::OnFrame()
{
    if (GetEngine().Input().WasKeyPressed(engine::Key::Escape))
        GetEngine().RequestQuit();
}

bool EventDirector::RunCommand(std::string_view name)
{
    const MenuCommand* command = FindMenuCommand(name);
    if (!command)
    {
        engine::Log::Error("Unknown menu command \"" + std::string(name) + "\"");
        return false;
    }
    (this->*command->action)();
    return true;
}

} // namespace game
