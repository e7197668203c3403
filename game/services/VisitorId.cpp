#include "game/services/VisitorId.h"

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <random>

namespace game
{
namespace
{
constexpr std::size_t kDigits = 16;
// An id and its line break, with room for a stray "\r\n"; a larger file is not ours.
constexpr std::size_t kMaxFileBytes = 64;
} // namespace

bool IsVisitorId(std::string_view text)
{
    return text.size() == kDigits &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<std::string> ParseVisitorIdFile(std::string_view text)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    if (!IsVisitorId(line))
        return std::nullopt;
    return std::string(line);
}

std::string LoadOrCreateVisitorId(const std::filesystem::path& file)
{
    constexpr std::string_view kKind = "Id file";
    constexpr std::string_view kConsequence = "A new id is made.";
    if (const std::optional<std::string> text =
            engine::ReadStoredFile(file, kMaxFileBytes, kKind, kConsequence))
    {
        if (std::optional<std::string> id = ParseVisitorIdFile(*text))
            return std::move(*id);
        engine::SetAsideStoredFile(file, kKind, "it holds no id", kConsequence);
    }

    // Not the engine's seeded generator: every device must get its own id, not the seed's.
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (std::size_t i = 0; i < kDigits; ++i)
        id += "0123456789abcdef"[digit(entropy)];
    const engine::AtomicFileWriter::Result result = engine::AtomicFileWriter(file).Write(id + "\n");
    if (!result.written)
        engine::Log::Warning("Could not store the analytics visitor id: " + result.error);
    return id;
}

} // namespace game
