#pragma once

#include <functional>

namespace engine
{

/// An asynchronous scene load. Its progress runs from 0 to 1 and stops at 0.9 while activation is
/// held back; the completion callback runs once the new scene is active and notified.
class SceneLoadOperation
{
public:
    explicit SceneLoadOperation(int buildIndex) : m_BuildIndex(buildIndex) {}

    int BuildIndex() const { return m_BuildIndex; }
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool AllowActivation() const { return m_AllowActivation; }
    /// Holding activation back keeps the old scene until it is allowed again.
    void SetAllowActivation(bool allow) { m_AllowActivation = allow; }
    /// Called on the main thread when the load completes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneTree;

    void MarkLoaded() { m_Progress = 0.9f; }
    void Complete();

    int m_BuildIndex;
    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_AllowActivation = true;
    std::function<void()> m_OnCompleted;
};

} // namespace engine
