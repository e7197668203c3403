#include "game/loading/LoadingSceneController.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PersistentSingleton.h"
#include "game/loading/ILoaderInitializable.h"

namespace game
{

LoadingSceneController* LoadingSceneController::Instance()
{
    LoadingSceneController* live = s_Instance.Get();
    // Once the sequence is complete the object only waits for the end of the frame to go.
    return live && !live->IsPendingRemoval() ? live : nullptr;
}

std::shared_ptr<LoadingTask> LoadingSceneController::AddLateLoaderTask(bool isRequired)
{
    auto task = std::make_shared<LoadingTask>(isRequired);
    m_TasksToCompleteInLateLoader.push_back(task);
    return task;
}

std::shared_ptr<LoadingTask> LoadingSceneController::AddLateLoaderTaskIfInitialized(bool isRequired)
{
    if (LoadingSceneController* live = Instance())
        return live->AddLateLoaderTask(isRequired);
    return std::make_shared<LoadingTask>(false);
}

void LoadingSceneController::ChangeStageWithNotification(LoadingSceneStage newStage)
{
    m_CurrentStage = newStage;
    NotifyLoaderInitializables();
    if (newStage == LoadingSceneStage::Complete)
        GetEngine().Remove(Owner());
}

void LoadingSceneController::OnCreate()
{
    engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Object);
}

void LoadingSceneController::OnFirstFrame()
{
    if (!Settings)
        engine::Log::Error("Settings cannot be null. Please select BasicLoaderSettings.");
}

void LoadingSceneController::OnFrame()
{
    if (GetEngine().GetTime().FrameCount() < kFirstFramesLeftAlone || !Settings || m_LoadRefused)
        return;
    if (m_CurrentStage == LoadingSceneStage::LoaderScene)
        ProcessLoaderSceneUpdate();
    else if (m_CurrentStage == LoadingSceneStage::LateLoaderScene)
        ProcessLateLoaderSceneUpdate();
}

bool LoadingSceneController::StartLoad(int buildIndex, bool allowActivation,
                                       void (LoadingSceneController::*completed)())
{
    m_SceneToLoad = GetEngine().LoadSceneAsync(buildIndex);
    if (!m_SceneToLoad)
    {
        m_LoadRefused = true;
        return false;
    }
    m_SceneToLoad->SetAllowActivation(allowActivation);
    m_SceneToLoad->OnCompleted(
        [self = engine::Ref<LoadingSceneController>(this), completed]
        {
            LoadingSceneController* controller = self.Get();
            if (controller && !controller->IsPendingRemoval())
                (controller->*completed)();
        });
    return true;
}

void LoadingSceneController::ProcessLoaderSceneUpdate()
{
    if (m_SceneToLoad)
        return;
    StartLoad(Settings->LateLoaderSceneIndex, true, &LoadingSceneController::LateLoaderSceneLoaded);
}

void LoadingSceneController::LateLoaderSceneLoaded()
{
    ChangeStageWithNotification(LoadingSceneStage::LateLoaderScene);
    m_SceneToLoad.reset();
    m_LateLoaderElapsedTime = 0.0f;
}

void LoadingSceneController::ProcessLateLoaderSceneUpdate()
{
    if (!m_SceneToLoad)
    {
        StartLoad(Settings->MainSceneIndex, false, &LoadingSceneController::FinalSceneLoaded);
        return;
    }
    m_LateLoaderElapsedTime += GetEngine().GetTime().UnscaledDeltaTime();
    if (m_SceneToLoad->Progress() < 0.9f || !TasksLetMainSceneIn())
        return;
    m_SceneToLoad->SetAllowActivation(true);
}

bool LoadingSceneController::TasksLetMainSceneIn() const
{
    const bool timeIsUp = m_LateLoaderElapsedTime >= Settings->MaximumLateLoaderTime;
    for (const std::shared_ptr<LoadingTask>& task : m_TasksToCompleteInLateLoader)
    {
        if (task->IsReady())
            continue;
        if (task->IsRequired || !timeIsUp)
            return false;
    }
    return true;
}

void LoadingSceneController::FinalSceneLoaded()
{
    ChangeStageWithNotification(LoadingSceneStage::FadingOut);
    m_SceneToLoad.reset();
}

void LoadingSceneController::NotifyLoaderInitializables()
{
    for (ILoaderInitializable* listener : Owner().GetComponents<ILoaderInitializable>())
        listener->OnLoadingStageChanged(m_CurrentStage);
}

} // namespace game
