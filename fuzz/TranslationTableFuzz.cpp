// The translation table: any bytes give a table, and no cell of it holds a separator or a line break.
#include "engine/platform/LogCapture.h"
#include "game/hud/TranslationTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
bool IsOneCell(std::string_view text)
{
    return text.find_first_of(";\r\n") == std::string_view::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::TranslationTable table = game::ParseTranslationTable(text);
    for (const auto& [language, dictionary] : table.languages)
    {
        if (language == game::Language::Unknown)
            std::abort();
        for (const auto& [source, translation] : dictionary)
            if (!IsOneCell(source) || !IsOneCell(translation))
                std::abort();
    }
    return 0;
}
