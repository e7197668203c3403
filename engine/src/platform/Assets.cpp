#include "engine/platform/Assets.h"

#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"

#include <cstdlib>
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

void DropByteOrderMark(std::string& text)
{
    if (text.starts_with(ByteOrderMark))
        text.erase(0, ByteOrderMark.size());
}

} // namespace

Assets::Assets(std::filesystem::path root) : m_Root(std::move(root)) {}

AssetText Assets::ReadText(std::string_view name) const
{
    if (!IsAllowedName(name))
        return {std::nullopt, "Asset name \"" + std::string(name) +
                                  "\" is refused: it must be a relative name inside the assets folder"};
    const std::filesystem::path direct = m_Root / name;
    std::filesystem::path textFile = m_Root / "text" / name;
    textFile += ".txt";
    for (const std::filesystem::path& candidate : {direct, textFile})
    {
        FileText read = ReadRegularFileText(candidate, MaxTextBytes);
        if (read.missing)
            continue;
        if (!read.text)
            return {std::nullopt, "Asset " + candidate.string() + " " + read.problem};
        DropByteOrderMark(*read.text);
        return {std::move(read.text), {}};
    }
    return {std::nullopt, "Asset \"" + std::string(name) + "\" is missing from " + m_Root.string()};
}

std::optional<std::string> Assets::LoadText(std::string_view name) const
{
    AssetText read = ReadText(name);
    if (!read.text)
        Log::Warning(read.error);
    return std::move(read.text);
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
