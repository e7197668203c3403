#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace engine
{
namespace
{

// Far above any real store; a larger file is not ours.
constexpr std::uintmax_t MaxFileSize = 1024 * 1024;

struct ParsedValues
{
    std::map<std::string, int, std::less<>> values;
    std::string error;
};

std::optional<int> AsInt(const nlohmann::json& value)
{
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        return number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number))
                                                      : std::nullopt;
    }
    return std::nullopt;
}

ParsedValues ParseValues(const std::string& text)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        return {{}, "it is not valid JSON"};
    }
    if (!document.is_object())
    {
        return {{}, "it is not a JSON object"};
    }
    ParsedValues parsed;
    for (const auto& [key, value] : document.items())
    {
        const std::optional<int> number = AsInt(value);
        if (!number)
        {
            return {{}, "the value of \"" + key + "\" is not an integer in the int range"};
        }
        parsed.values.emplace(key, *number);
    }
    return parsed;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::string& error)
{
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (sizeError)
    {
        error = "it cannot be read (" + sizeError.message() + ")";
        return std::nullopt;
    }
    if (size > MaxFileSize)
    {
        error = "it is too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream || static_cast<std::uintmax_t>(stream.gcount()) != size)
    {
        error = "it cannot be read";
        return std::nullopt;
    }
    return text;
}

// The first "<file>.corrupt", "<file>.corrupt.1", ... that does not exist yet.
std::filesystem::path FreeCorruptName(const std::filesystem::path& file)
{
    std::filesystem::path candidate = file;
    candidate += ".corrupt";
    for (int suffix = 1;; ++suffix)
    {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
        {
            return candidate;
        }
        candidate = file;
        candidate += ".corrupt." + std::to_string(suffix);
    }
}

bool IsEncodableKey(std::string_view key)
{
    try
    {
        (void)nlohmann::json(std::string(key)).dump();
        return true;
    }
    catch (const nlohmann::json::type_error&)
    {
        return false;
    }
}

} // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : m_Writer(std::move(file))
{
    Load();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const
{
    const auto found = m_Values.find(key);
    return found != m_Values.end() ? found->second : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    if (!IsEncodableKey(key))
    {
        Log::Error("PlayerPrefs key is not valid UTF-8, value not stored: " + std::string(key));
        return;
    }
    m_Values.insert_or_assign(std::string(key), value);
}

bool PlayerPrefs::HasKey(std::string_view key) const
{
    return m_Values.find(key) != m_Values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    const auto found = m_Values.find(key);
    if (found != m_Values.end())
    {
        m_Values.erase(found);
    }
}

bool PlayerPrefs::Flush()
{
    const nlohmann::json document(m_Values);
    const AtomicFileWriter::Result result = m_Writer.Write(document.dump(2) + "\n");
    if (!result.written)
    {
        Log::Error("Could not save preferences to " + File().string() + ": " + result.error);
    }
    return result.written;
}

void PlayerPrefs::SetFlushStepHook(AtomicFileWriter::StepHook hook)
{
    m_Writer.SetStepHook(std::move(hook));
}

void PlayerPrefs::Load()
{
    // A temp file only exists if a flush was cut short; the target still holds the last good state.
    std::error_code ignored;
    std::filesystem::remove(m_Writer.TempPath(), ignored);

    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::symlink_status(File(), statusError);
    if (status.type() == std::filesystem::file_type::not_found)
    {
        return;
    }
    std::string error;
    const std::optional<std::string> text = ReadSmallFile(File(), error);
    if (!text)
    {
        SetAsideCorruptFile(error);
        return;
    }
    ParsedValues parsed = ParseValues(*text);
    if (!parsed.error.empty())
    {
        SetAsideCorruptFile(parsed.error);
        return;
    }
    m_Values = std::move(parsed.values);
}

void PlayerPrefs::SetAsideCorruptFile(std::string_view reason)
{
    const std::filesystem::path keptCopy = FreeCorruptName(File());
    std::error_code renameError;
    std::filesystem::rename(File(), keptCopy, renameError);
    const std::string where = renameError ? "it could not be moved aside (" + renameError.message() + ")"
                                          : "moved it to " + keptCopy.string();
    Log::Warning("Preferences file " + File().string() + " is unusable because " + std::string(reason) +
                 "; " + where + ". Starting from defaults.");
}

} // namespace engine
