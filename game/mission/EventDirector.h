#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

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

    /// Raised when START leaves the menu for a flight, with the play load on its way: whatever shows the
    /// way into the flight may hold the load back until it is done.
    engine::Event<const std::shared_ptr<engine::SceneLoadOperation>&> PlayLoadFromMenu;
    /// START was pressed on the menu and the flight's load is on its way: the menu leaves at once.
    bool IsLeavingMenuForFlight() const { return m_LeavingMenuForFlight; }

protected:
    void OnFrame() override;

private:
    template <class Switch> void ChangeScene(Switch prepareNextLoad);
    void ReloadActiveScene();

    bool m_LoadingSceneAlready = false;
    std::shared_ptr<engine::SceneLoadOperation> m_PendingLoad;
    bool m_LeavingMenuForFlight = false;
};

} // namespace game
