#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/loading/LoadingTask.h"

#include <memory>
#include <vector>

namespace game
{

/// Drives the start-up scenes and waits for the loading tasks that services register.
class LoadingSceneController : public engine::ComponentOf<LoadingSceneController>
{
public:
    /// The live controller, or nullptr before the loader scene exists and after the sequence ended.
    static LoadingSceneController* Instance() { return s_Instance.Get(); }

    /// A new task that the loader waits for (optional ones only up to its time limit).
    std::shared_ptr<LoadingTask> AddLateLoaderTask(bool isRequired);
    /// The same on the live controller; without one, a task that nothing waits for.
    static std::shared_ptr<LoadingTask> AddLateLoaderTaskIfInitialized(bool isRequired);

private:
    static inline engine::Ref<LoadingSceneController> s_Instance;
    std::vector<std::shared_ptr<LoadingTask>> m_TasksToCompleteInLateLoader;
};

} // namespace game
