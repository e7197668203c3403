#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoadOperation.h"
#include "game/loading/LoaderSettings.h"
#include "game/loading/LoadingSceneStage.h"
#include "game/loading/LoadingTask.h"

#include <memory>
#include <vector>

namespace game
{

/// Drives the start-up sequence from the loader scene: loads the late-loader scene, then the main scene
/// with its activation held back until every required loading task is done and every optional one is
/// done or the settings' time limit (real time) has passed. Tells the ILoaderInitializable components on
/// its own object of each stage change, and removes its object when the sequence is complete. The first
/// controller survives scene loads; a later one removes its object at once.
class LoadingSceneController final : public engine::ComponentOf<LoadingSceneController>
{
public:
    /// Scene indices and the time limit; without them the controller logs an error and loads nothing.
    std::shared_ptr<const LoaderSettings> Settings;

    /// The live controller; nullptr before the loader scene exists and once the sequence is complete.
    static LoadingSceneController* Instance();

    /// A new task, awaited by the loader if it is added before the main scene is let in.
    std::shared_ptr<LoadingTask> AddLateLoaderTask(bool isRequired);
    /// The live controller's AddLateLoaderTask; with none, a task (not required) that nobody awaits, for
    /// services that may start after the sequence ended.
    static std::shared_ptr<LoadingTask> AddLateLoaderTaskIfInitialized(bool isRequired);

    /// Enters a stage and tells the components on this object; Complete removes the object.
    void ChangeStageWithNotification(LoadingSceneStage newStage);

    LoadingSceneStage CurrentStage() const { return m_CurrentStage; }
    /// Real seconds counted in the late-loader stage.
    float LateLoaderElapsedTime() const { return m_LateLoaderElapsedTime; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // The engine's first frames carry the window's and the first scene's set-up costs.
    static constexpr std::uint64_t kFirstFramesLeftAlone = 3;

    void ProcessLoaderSceneUpdate();
    void LateLoaderSceneLoaded();
    void ProcessLateLoaderSceneUpdate();
    void FinalSceneLoaded();
    bool TasksLetMainSceneIn() const;
    void NotifyLoaderInitializables();
    /// Starts a load and calls the step when it completes, unless this controller is gone by then.
    bool StartLoad(int buildIndex, bool allowActivation, void (LoadingSceneController::*completed)());

    static inline engine::Ref<LoadingSceneController> s_Instance;

    std::shared_ptr<engine::SceneLoadOperation> m_SceneToLoad;
    LoadingSceneStage m_CurrentStage = LoadingSceneStage::LoaderScene;
    std::vector<std::shared_ptr<LoadingTask>> m_TasksToCompleteInLateLoader;
    float m_LateLoaderElapsedTime = 0.0f;
    // A scene index the engine does not know: it said so once, and the controller asks no more.
    bool m_LoadRefused = false;
};

} // namespace game
