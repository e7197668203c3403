#include "game/app/TuningFile.h"

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "game/app/PrintableText.h"

#include <nlohmann/json.hpp>

namespace game
{
namespace
{
// Tuning values arrive as JSON numbers, strings or booleans; the client keeps every value as text, as the
// remote service does.
std::string TuningText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    return value.dump();
}

// The tuning file as one JSON object, or why it is not one (in `error`).
nlohmann::json ParseTuningObject(const std::string& path, const std::string& text, std::string& error)
{
    const std::string mustHold = "the tuning file " + path + " must hold one JSON object of keys and values";
    nlohmann::json json;
    try
    {
        json = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& parseError)
    {
        error = mustHold + ": " + engine::JsonErrorDetail(parseError.what());
        return {};
    }
    if (!json.is_object())
        error = mustHold + "; this one is a JSON " + json.type_name();
    return json;
}

// Like the remote service, a repeated key keeps its last value; the file's author hears of it.
void WarnOfRepeatedKeys(const std::string& path, const std::string& text)
{
    for (const engine::JsonDuplicateKey& repeat : engine::FindDuplicateJsonKeys(text))
        engine::Log::Warning("Tuning file " + path + ": key \"" + PrintableText(repeat.key) +
                             "\" is given more than once; the last value is used");
}
} // namespace

TuningFileResult ParseTuningFile(const std::string& path, const std::string& text)
{
    TuningFileResult result;
    const nlohmann::json json = ParseTuningObject(path, text, result.error);
    if (!result.error.empty())
        return result;
    WarnOfRepeatedKeys(path, text);

    for (const auto& [key, value] : json.items())
    {
        if (!value.is_number() && !value.is_string() && !value.is_boolean())
        {
            result.error = "the tuning file " + path + ": key \"" + PrintableText(key) +
                           "\" must be a number, a string or true/false";
            result.values.clear();
            return result;
        }
        result.values[key] = TuningText(value);
    }
    return result;
}

} // namespace game
