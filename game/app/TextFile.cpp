#include "game/app/TextFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace game
{

std::optional<std::string> ReadTextFile(const std::filesystem::path& path)
{
    std::error_code error;
    // A folder opens as a stream that reads nothing; it must not pass for an empty file.
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return text.str();
}

} // namespace game
