#include "game/hud/TranslationTable.h"

#include "engine/platform/Log.h"
#include "game/hud/LanguageIds.h"

#include <cassert>
#include <optional>
#include <vector>

namespace game
{
namespace
{
constexpr std::string_view kWhiteSpace = " \t\v\f";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string_view> Cells(std::string_view line)
{
    std::vector<std::string_view> cells;
    for (;;)
    {
        const std::size_t separator = line.find(';');
        cells.push_back(line.substr(0, separator));
        if (separator == std::string_view::npos)
            return cells;
        line.remove_prefix(separator + 1);
    }
}

/// Hands out the text's lines one by one; a line ends at "\n", "\r" or "\r\n", and the last needs no end.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : m_Rest(text) {}

    std::optional<std::string_view> Next()
    {
        if (m_Rest.empty())
            return std::nullopt;
        const std::size_t end = m_Rest.find_first_of("\r\n");
        const std::string_view line = m_Rest.substr(0, end);
        if (end == std::string_view::npos)
            m_Rest = {};
        else
            m_Rest.remove_prefix(m_Rest.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
        ++m_LineNumber;
        return line;
    }

    int LineNumber() const { return m_LineNumber; }

private:
    std::string_view m_Rest;
    int m_LineNumber = 0;
};

using Dictionary = TranslationTable::Dictionary;

// Each column's dictionary, or nullptr for a column whose language the game does not know. Map nodes stay
// put, so the pointers survive later insertions; a later column of the same language takes its place.
std::vector<Dictionary*> ColumnsOfHeader(std::string_view header, TranslationTable& table)
{
    std::vector<Dictionary*> columns;
    for (const std::string_view id : Cells(header))
    {
        const Language language = LanguageFromId(id);
        if (language == Language::Unknown)
        {
            engine::Log::Info("Unknown language ID: " + std::string(id));
            columns.push_back(nullptr);
            continue;
        }
        Dictionary& dictionary = table.languages[language];
        dictionary.clear();
        for (Dictionary*& earlier : columns)
        {
            if (earlier == &dictionary)
                earlier = nullptr;
        }
        columns.push_back(&dictionary);
    }
    return columns;
}
} // namespace

TranslationTable ParseTranslationTable(std::string_view text)
{
    TranslationTable table;
    LineReader lines(text);
    const std::optional<std::string_view> header = lines.Next();
    if (!header || header->empty())
        return table;
    const std::vector<Dictionary*> columns = ColumnsOfHeader(*header, table);

    while (const std::optional<std::string_view> line = lines.Next())
    {
        if (line->empty())
            continue;
        const std::vector<std::string_view> cells = Cells(*line);
        if (cells.size() > columns.size())
            engine::Log::Warning("Translations line " + std::to_string(lines.LineNumber()) + " has " +
                                 std::to_string(cells.size()) + " cells but the header names " +
                                 std::to_string(columns.size()) + " columns; the extra cells are ignored");
        assert(!cells.empty() && "a line always has at least one cell");
        const std::string key(Trimmed(cells.front()));
        for (std::size_t column = 0; column < cells.size() && column < columns.size(); ++column)
        {
            if (!cells[column].empty() && columns[column])
                (*columns[column])[key] = std::string(Trimmed(cells[column]));
        }
    }
    return table;
}

} // namespace game
