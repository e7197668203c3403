#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string_view>

namespace engine
{
class SceneLoadOperation;
}

namespace game
{

/// The commands behind the menu's buttons. One scene-changing command is accepted per loaded scene, which
/// shields the asynchronous reload from repeated taps. The device's back key quits.
class EventDirector : public engine::ComponentOf<EventDirector>
{
public:
    void OnStartNewGame();
    void MoveToNextPlanet();
    void MoveToPrevPlanet();
    void OnToggleMusic();
    /// The player declines the retry proposal.
    void CloseRetryProposal();
    /// The player accepts the retry proposal and asks for the rewarded video.
    void StartShowingRewardedVideo();
    /// The player leaves the closing screen for the last mission's menu.
    void CloseClosingScreen();
    /// The player leaves the closing screen to fly the missions again, from the first one's menu.
    void ReplayFirstMission();
    /// The pause button in flight, and the pause panel's two ways out of it.
    void PauseFlight();
    void ResumeFlight();
    void LeaveFlightForMenu();
    /// The rewarded video was watched with its reward: continue the attempt lower.
    void OnRewardedVideoSuccess();

    /// Runs a menu command by its name; an unknown name is logged as an error and gives false.
    bool RunCommand(std::string_view name);

protected:
    void OnFrame() override;

private:
    template <class Switch> void ChangeScene(Switch prepareNextLoad);
    void ReloadActiveScene();
    /// From the menu into play, the menu's camera rises to the flight's start first.
    void RiseIntoPlay();

    bool m_LoadingSceneAlready = false;
    std::shared_ptr<engine::SceneLoadOperation> m_PendingLoad;
};

} // namespace game
