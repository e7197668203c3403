#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/FileText.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

// Far above any real store; a larger file is not ours.
constexpr std::size_t MaxFileSize = 1024 * 1024;

struct ParsedValues
{
    std::map<std::string, int, std::less<>> values;
    /// Why the whole file is unusable; empty when it is a JSON object.
    std::string error;
    /// Keys whose values were not integers in the int range and were left out.
    std::vector<std::string> dropped;
    /// Keys whose whole-number values were written as fractions ("1234.0") and were read as integers.
    std::vector<std::string> repaired;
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

// A fraction with nothing after the point, such as 1234.0, is that integer.
std::optional<int> AsWholeNumber(const nlohmann::json& value)
{
    if (!value.is_number_float())
        return std::nullopt;
    const double number = value.get<double>();
    if (number != std::trunc(number) || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

ParsedValues ParseValues(const std::string& text)
{
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        return {{}, "it is not valid JSON", {}, {}};
    }
    if (!document.is_object())
    {
        return {{}, "it is not a JSON object", {}, {}};
    }
    // One bad value must not cost the player the rest of the progress: keep every good key.
    ParsedValues parsed;
    for (const auto& [key, value] : document.items())
    {
        if (const std::optional<int> number = AsInt(value))
        {
            parsed.values.emplace(key, *number);
        }
        else if (const std::optional<int> whole = AsWholeNumber(value))
        {
            parsed.values.emplace(key, *whole);
            parsed.repaired.push_back(key);
        }
        else
        {
            parsed.dropped.push_back(key);
        }
    }
    return parsed;
}

std::string QuotedList(const std::vector<std::string>& keys)
{
    std::string list;
    for (const std::string& key : keys)
    {
        list += (list.empty() ? "\"" : ", \"") + key + "\"";
    }
    return list;
}

void WarnOfRepairs(const std::filesystem::path& file, const ParsedValues& parsed)
{
    if (parsed.dropped.empty() && parsed.repaired.empty())
    {
        return;
    }
    std::string what;
    if (!parsed.dropped.empty())
    {
        what = "left out the values of " + QuotedList(parsed.dropped) +
               ", which are not integers in the int range";
    }
    if (!parsed.repaired.empty())
    {
        what += std::string(what.empty() ? "" : "; ") + "read the whole numbers of " +
                QuotedList(parsed.repaired) + " as integers";
    }
    Log::Warning("Preferences file " + file.string() + ": " + what + ". Every other value was kept.");
}

void WarnOfRepeatedKeys(const std::filesystem::path& file, std::string_view text)
{
    for (const JsonDuplicateKey& repeat : FindDuplicateJsonKeys(text))
    {
        Log::Warning("Preferences file " + file.string() + ": key \"" + repeat.key +
                     "\" is given more than once; the last value is used.");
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
    // A full or read-only disk fails every save alike: the player hears of it once, and again only when
    // saving fails anew after it had worked.
    if (!result.written && !m_SavingFails)
        LogNotSaving(result.error);
    m_SavingFails = !result.written;
    return result.written;
}

void PlayerPrefs::ReportCannotSave(std::string_view reason)
{
    if (!m_SavingFails)
        LogNotSaving(reason);
    m_SavingFails = true;
}

void PlayerPrefs::LogNotSaving(std::string_view reason) const
{
    Log::Error("Could not save preferences to " + File().string() +
               "; progress is not being saved until a save succeeds (" + std::string(reason) + ")");
}

void PlayerPrefs::SetFlushStepHook(AtomicFileWriter::StepHook hook)
{
    m_Writer.SetStepHook(std::move(hook));
}

void PlayerPrefs::Load()
{
    // A temp file only exists if a flush was cut short; the target still holds the last good state.
    m_Writer.RemoveLeftovers();

    const std::optional<std::string> read =
        ReadStoredFile(File(), MaxFileSize, "Preferences file", "Starting from defaults.");
    if (!read)
        return;
    const std::string& text = *read;
    ParsedValues parsed = ParseValues(text);
    if (!parsed.error.empty())
    {
        SetAsideCorruptFile(parsed.error);
        return;
    }
    m_Values = std::move(parsed.values);
    WarnOfRepairs(File(), parsed);
    WarnOfRepeatedKeys(File(), text);
}

void PlayerPrefs::SetAsideCorruptFile(std::string_view reason)
{
    SetAsideStoredFile(File(), "Preferences file", reason, "Starting from defaults.");
}

} // namespace engine
