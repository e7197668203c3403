#pragma once

#include <filesystem>

namespace game
{

/// A fresh, empty data folder of its own under the system's temporary folder, removed with everything in it
/// when this goes away: for runs that must not touch the player's stored progress (the demo).
class ScratchDataFolder
{
public:
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    /// Empty when no folder could be made.
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace game
