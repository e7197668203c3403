#include "game/loading/LoadingSceneController.h"

namespace game
{

std::shared_ptr<LoadingTask> LoadingSceneController::AddLateLoaderTask(bool isRequired)
{
    auto task = std::make_shared<LoadingTask>(isRequired);
    m_TasksToCompleteInLateLoader.push_back(task);
    return task;
}

std::shared_ptr<LoadingTask> LoadingSceneController::AddLateLoaderTaskIfInitialized(bool isRequired)
{
    if (LoadingSceneController* controller = Instance())
        return controller->AddLateLoaderTask(isRequired);
    return std::make_shared<LoadingTask>(false);
}

} // namespace game
