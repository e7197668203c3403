#include "engine/platform/Assets.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine
{
namespace
{

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsAllowedName(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
    {
        return false;
    }
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path())
    {
        return false;
    }
    for (const std::filesystem::path& part : path)
    {
        if (part == "..")
        {
            return false;
        }
    }
    return true;
}

bool IsRegularFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad() || !stream.is_open())
    {
        return std::nullopt;
    }
    if (text.starts_with(ByteOrderMark))
    {
        text.erase(0, ByteOrderMark.size());
    }
    return text;
}

} // namespace

Assets::Assets(std::filesystem::path root) : m_Root(std::move(root)) {}

std::optional<std::string> Assets::LoadText(std::string_view name) const
{
    if (!IsAllowedName(name))
    {
        Log::Warning("Refused asset name \"" + std::string(name) +
                     "\": it must be a relative name inside the assets folder.");
        return std::nullopt;
    }
    const std::filesystem::path direct = m_Root / name;
    std::filesystem::path textFile = m_Root / "text" / name;
    textFile += ".txt";
    for (const std::filesystem::path& candidate : {direct, textFile})
    {
        if (!IsRegularFile(candidate))
        {
            continue;
        }
        if (std::optional<std::string> text = ReadFile(candidate))
        {
            return text;
        }
        Log::Warning("Could not read asset " + candidate.string());
        return std::nullopt;
    }
    Log::Warning("Asset not found: \"" + std::string(name) + "\" in " + m_Root.string());
    return std::nullopt;
}

std::filesystem::path ResolveAssetsRoot(std::optional<std::string> override,
                                        std::filesystem::path builtInFallback)
{
    if (override && !override->empty())
    {
        return *override;
    }
    const char* fromEnvironment = std::getenv("SOFTLAND_ASSETS");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
    {
        return fromEnvironment;
    }
    return builtInFallback;
}

} // namespace engine
