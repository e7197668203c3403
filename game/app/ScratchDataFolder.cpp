#include "game/app/ScratchDataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace game
{

ScratchDataFolder::ScratchDataFolder()
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    // mkdtemp makes the folder with a name nobody else holds, readable by this user only.
    std::string pattern = (base / "softland-demo-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_Path = pattern;
}

ScratchDataFolder::~ScratchDataFolder()
{
    if (m_Path.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(m_Path, error);
}

} // namespace game
