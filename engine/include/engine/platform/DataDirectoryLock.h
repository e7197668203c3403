#pragma once

#include <filesystem>
#include <string>

namespace engine
{

/// An advisory lock (flock) on the data folder, held as long as this object lives, so that two running
/// games never read and write one store at the same time. The operating system drops it when the
/// process ends, however it ends.
class DataDirectoryLock
{
public:
    /// Creates the folder if it is missing and tries to take the lock without waiting.
    explicit DataDirectoryLock(std::filesystem::path folder);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    /// Whether this object holds the lock.
    bool IsHeld() const { return m_Descriptor >= 0; }
    /// Whether another holder (another running game) has the lock. False when the lock could not be
    /// tried at all (a folder that cannot be made or opened); Problem() then says why.
    bool IsTakenByAnother() const { return m_TakenByAnother; }
    /// Why the lock is not held; empty when it is.
    const std::string& Problem() const { return m_Problem; }

private:
    int m_Descriptor = -1;
    bool m_TakenByAnother = false;
    std::string m_Problem;
};

} // namespace engine
