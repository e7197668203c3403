#include "engine/core/SceneLoadOperation.h"

namespace engine
{

void SceneLoadOperation::OnCompleted(std::function<void()> callback)
{
    if (m_Done)
    {
        if (callback)
            callback();
        return;
    }
    m_OnCompleted = std::move(callback);
}

void SceneLoadOperation::Complete()
{
    m_Progress = 1.0f;
    m_Done = true;
    if (auto callback = std::move(m_OnCompleted))
        callback();
}

} // namespace engine
