#pragma once

namespace game
{

/// One unit of start-up work that the loader may wait for. Only the loading controller creates tasks;
/// the owner that asked for one keeps it and completes it once.
class LoadingTask
{
public:
    explicit LoadingTask(bool isRequired) : IsRequired(isRequired) {}

    /// True: the loader waits without a time limit; false: only until its limit has passed.
    const bool IsRequired;

    bool IsReady() const { return m_IsReady; }
    /// Marks the task done; later calls change nothing.
    void ReportTaskCompleted() { m_IsReady = true; }

private:
    bool m_IsReady = false;
};

} // namespace game
