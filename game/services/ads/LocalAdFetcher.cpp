#include "game/services/ads/LocalAdFetcher.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace game
{
namespace
{
bool IsPlainRelativeName(const std::string& name)
{
    if (name.empty() || name.find(':') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const std::filesystem::path& part : path)
        if (part == "..")
            return false;
    return true;
}
} // namespace

LocalAdFetcher::LocalAdFetcher(std::vector<std::filesystem::path> folders,
                               engine::MainThreadQueue& mainThread)
    : m_Folders(std::move(folders)), m_MainThread(mainThread)
{
}

LocalAdFetcher::~LocalAdFetcher()
{
    *m_Alive = false;
}

std::string LocalAdFetcher::AdUnitUrl(std::string_view unitId) const
{
    return std::string(unitId) + ".xml";
}

void LocalAdFetcher::Fetch(const std::string& url, std::size_t maxBytes, Completion onDone)
{
    m_MainThread.Post(
        [alive = std::weak_ptr<bool>(m_Alive), result = Read(url, maxBytes), onDone = std::move(onDone)]
        {
            if (alive.lock())
                onDone(result);
        });
}

AdFetchResult LocalAdFetcher::Read(const std::string& name, std::size_t maxBytes) const
{
    if (!IsPlainRelativeName(name))
        return {{}, "refused to read " + name + ": house adverts name files in their own folder only"};
    const auto holder = std::find_if(m_Folders.begin(), m_Folders.end(),
                                     [&name](const std::filesystem::path& folder)
                                     {
                                         std::error_code missing;
                                         return std::filesystem::is_regular_file(folder / name, missing);
                                     });
    if (holder == m_Folders.end())
        return {{}, "no house advert file named " + name};
    const std::filesystem::path path = *holder / name;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return {{}, "cannot read " + path.string() + ": " + error.message()};
    if (size > maxBytes)
        return {{}, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes"};
    std::ifstream file(path, std::ios::binary);
    std::string body{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good() && !file.eof())
        return {{}, "cannot read " + path.string()};
    return {std::move(body), {}};
}

} // namespace game
