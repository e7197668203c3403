#include "game/services/VisitorId.h"

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace game
{
namespace
{
constexpr std::size_t kDigits = 16;
}

bool IsVisitorId(std::string_view text)
{
    return text.size() == kDigits &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string LoadOrCreateVisitorId(const std::filesystem::path& file)
{
    std::ifstream stored(file);
    std::string text;
    if (stored && std::getline(stored, text) && IsVisitorId(text))
        return text;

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
