#include "game/mission/LevelSettingsLoader.h"

#include "engine/platform/Assets.h"
#include "engine/platform/JsonText.h"
#include "game/lander/LanderFlightModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace game
{
namespace
{

using nlohmann::json;

/// A refusal of the level file. Thrown only inside this file and turned into LevelLoadResult::error, so the
/// checks can stop at the first fault without threading an error through every read.
class LevelFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

constexpr std::array<std::string_view, 3> FileKeys = {"nations", "assetSets", "levels"};

constexpr std::array<std::string_view, 20> LevelFields = {"MissionName",
                                                          "MissionYear",
                                                          "NationIndex",
                                                          "GravityToShow",
                                                          "GravityToUse",
                                                          "MannedDescription",
                                                          "BaseThrust",
                                                          "MinSpeed",
                                                          "MaxSpeed",
                                                          "LanderHeight",
                                                          "CollisionSpeed",
                                                          "BackgroundColors",
                                                          "BackgroundFactors",
                                                          "PlanetMountains",
                                                          "PlanetSoil",
                                                          "AssetsIndex",
                                                          "FreeFallMinimumTime",
                                                          "IsHardcore",
                                                          "IsTransmissionError",
                                                          "ManualLandingPhase"};

constexpr std::array<std::string_view, 3> MissionKinds = {"Manned", "Unmanned", "Flyby"};

/// The range a level's number must lie in: generous around the shipped levels, but bounded, since a start
/// height of 1e9 or a thrust of 1e30 plays (and draws) far outside what the game is built for.
struct NumberRange
{
    float lowest;
    float highest;
};
// Shipped: gravity 0.2 to 3, thrust 320 to 3000, speeds 1 to 27, start heights 600 to 1600, free fall 2.5
// to 4 s. The physics world moves a body at most 2 units a step, 100 units a second: no faster fall.
constexpr NumberRange GravityRange{0.01f, 20.0f};
constexpr NumberRange ThrustRange{1.0f, 100000.0f};
constexpr NumberRange SpeedRange{0.1f, 100.0f};
constexpr NumberRange StartHeightRange{20.0f, 20000.0f};
constexpr NumberRange FreeFallTimeRange{0.1f, 60.0f};

// Each background quad takes three colours and the two band ends between them.
constexpr std::size_t ColorsPerQuad = 3;
constexpr std::size_t FactorsPerQuad = 2;

/// A flight-model number as people write it: 400, 1.5.
std::string Shown(float number)
{
    std::ostringstream text;
    text << number;
    return text.str();
}

std::string Quoted(std::string_view text)
{
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "\"" + std::string(...) when optimising.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

bool IsKnown(std::string_view key, const auto& names)
{
    return std::find(names.begin(), names.end(), key) != names.end();
}

/// Two hexadecimal digits as a channel in [0, 1]; from_chars takes no sign for an unsigned value.
std::optional<float> HexChannel(std::string_view digits)
{
    unsigned value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, 16);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return static_cast<float>(value) / 255.0f;
}

/// "#RRGGBB" or "#RRGGBBAA" as a colour with channels in [0, 1].
std::optional<engine::Color> ParseColor(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
        return std::nullopt;
    std::array<float, 4> channels = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i)
    {
        const std::optional<float> channel = HexChannel(text.substr(1 + 2 * i, 2));
        if (!channel)
            return std::nullopt;
        channels[i] = *channel;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

/// Reads the fields of one level object; every refusal names the file, the level and the field.
class LevelReader
{
public:
    LevelReader(const json& level, std::string label) : m_Level(level), m_Label(std::move(label)) {}

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const
    {
        throw LevelFileError(m_Label + ": field " + Quoted(field) + " " + std::string(problem));
    }

    void RejectUnknownFields() const
    {
        for (const auto& [key, value] : m_Level.items())
        {
            if (!IsKnown(key, LevelFields))
                throw LevelFileError(m_Label + ": unknown field " + Quoted(key));
        }
    }

    std::string Text(std::string_view name) const
    {
        const json& value = Field(name);
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(name, "must be a non-empty string");
        return value.get<std::string>();
    }

    std::string MissionKind(std::string_view name) const
    {
        std::string text = Text(name);
        if (!IsKnown(text, MissionKinds))
            Fail(name, "must be \"Manned\", \"Unmanned\" or \"Flyby\"");
        return text;
    }

    float NumberIn(std::string_view name, NumberRange range) const
    {
        const float number = Number(Field(name), name);
        if (!(number >= range.lowest && number <= range.highest))
            Fail(name, "must be a number from " + Shown(range.lowest) + " to " + Shown(range.highest));
        return number;
    }

    /// A whole number indexing a list of `count` entries declared at the top of the file.
    int Index(std::string_view name, std::size_t count, std::string_view listName) const
    {
        const json& value = Field(name);
        const double number = value.is_number() ? value.get<double>() : -1.0;
        if (!(number >= 0.0) || number >= static_cast<double>(count) || number != std::trunc(number))
        {
            Fail(name, "must be a whole number from 0 to " + std::to_string(count - 1) + ", an index into " +
                           Quoted(listName));
        }
        return static_cast<int>(number);
    }

    bool Flag(std::string_view name) const
    {
        const json& value = Field(name);
        if (!value.is_boolean())
            Fail(name, "must be true or false");
        return value.get<bool>();
    }

    /// Three colours per background quad.
    std::vector<engine::Color> Colors(std::string_view name) const
    {
        const json& list = Field(name);
        if (!list.is_array() || list.empty() || list.size() % ColorsPerQuad != 0)
            Fail(name, "must be an array of 3 colours per background quad, at least one quad");
        std::vector<engine::Color> colors;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const std::optional<engine::Color> color =
                list[i].is_string() ? ParseColor(list[i].get_ref<const std::string&>()) : std::nullopt;
            if (!color)
                Fail(name, "entry " + std::to_string(i) + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            colors.push_back(*color);
        }
        return colors;
    }

    /// Band ends in [0, 1], two per quad, ascending within each quad.
    std::vector<float> Factors(std::string_view name, std::size_t quadCount) const
    {
        const json& list = Field(name);
        if (!list.is_array() || list.size() != quadCount * FactorsPerQuad)
        {
            Fail(name, "must be an array of 2 band ends per background quad: " +
                           std::to_string(quadCount * FactorsPerQuad) + " for the " +
                           std::to_string(quadCount) + " quad(s) of \"BackgroundColors\"");
        }
        std::vector<float> factors;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const std::string entry = "entry " + std::to_string(i);
            const float factor = Number(list[i], name, entry + " ");
            if (factor < 0.0f || factor > 1.0f)
                Fail(name, entry + " must be a number from 0 to 1");
            if (i % FactorsPerQuad != 0 && factor < factors.back())
                Fail(name, entry + " must not be below entry " + std::to_string(i - 1) + " of the same quad");
            factors.push_back(factor);
        }
        return factors;
    }

private:
    const json& Field(std::string_view name) const
    {
        const auto found = m_Level.find(name);
        if (found == m_Level.end())
            Fail(name, "is missing");
        return *found;
    }

    float Number(const json& value, std::string_view name, std::string_view entry = {}) const
    {
        const double number = value.is_number() ? value.get<double>() : NAN;
        if (!std::isfinite(number) || !std::isfinite(static_cast<float>(number)))
            Fail(name, std::string(entry) + "must be a finite number");
        return static_cast<float>(number);
    }

    const json& m_Level;
    std::string m_Label;
};

/// "file: level 3 ("Venera 7")", or without the name while the level does not give a usable one.
std::string LevelLabel(std::string_view sourceName, std::size_t index, const json& level)
{
    std::string label = std::string(sourceName) + ": level " + std::to_string(index);
    const auto name = level.find("MissionName");
    if (name != level.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
        label += " (" + Quoted(name->get_ref<const std::string&>()) + ")";
    return label;
}

/// Cross-field rules that keep every level playable with the flight model and the collision test.
void CheckSpeeds(const LevelSettings& level, const LevelReader& read)
{
    using Flight = LanderFlightModel;
    if (level.BaseThrust <= level.GravityToUse * Flight::GravityPerUnit * Flight::LanderMass)
    {
        read.Fail("BaseThrust", "must be greater than the lander's weight, GravityToUse times " +
                                    Shown(Flight::GravityPerUnit * Flight::LanderMass) +
                                    ", or the engine cannot slow a fall");
    }
    if (level.MinSpeed > level.MaxSpeed)
        read.Fail("MinSpeed", "must not exceed MaxSpeed");
    if (level.MaxSpeed <= level.CollisionSpeed)
        read.Fail("MaxSpeed", "must be greater than CollisionSpeed, so a fall at full speed always crashes");
    const bool mustTouchDownWithoutLandingPhase =
        level.MannedDescription != "Flyby" && !level.ManualLandingPhase;
    if (mustTouchDownWithoutLandingPhase &&
        level.MinSpeed * Flight::SlowestFallPerMinimumVelocity >= level.CollisionSpeed)
    {
        read.Fail("MinSpeed", "times " + Shown(Flight::SlowestFallPerMinimumVelocity) +
                                  " (the slowest fall without a landing phase) must be below CollisionSpeed, "
                                  "or the level cannot be landed");
    }
}

struct FileLists
{
    std::size_t nationCount = 0;
    std::size_t assetSetCount = 0;
};

LevelSettings ReadLevel(const json& level, const std::string& label, const FileLists& lists)
{
    if (!level.is_object())
        throw LevelFileError(label + ": must be an object");
    const LevelReader read(level, label);
    read.RejectUnknownFields();

    LevelSettings settings;
    settings.MissionName = read.Text("MissionName");
    settings.MissionYear = read.Text("MissionYear");
    settings.NationIndex = read.Index("NationIndex", lists.nationCount, "nations");
    settings.GravityToShow = read.Text("GravityToShow");
    settings.GravityToUse = read.NumberIn("GravityToUse", GravityRange);
    settings.MannedDescription = read.MissionKind("MannedDescription");
    settings.BaseThrust = read.NumberIn("BaseThrust", ThrustRange);
    settings.MinSpeed = read.NumberIn("MinSpeed", SpeedRange);
    settings.MaxSpeed = read.NumberIn("MaxSpeed", SpeedRange);
    settings.LanderHeight = read.NumberIn("LanderHeight", StartHeightRange);
    settings.CollisionSpeed = read.NumberIn("CollisionSpeed", SpeedRange);
    settings.BackgroundColors = read.Colors("BackgroundColors");
    settings.BackgroundFactors =
        read.Factors("BackgroundFactors", settings.BackgroundColors.size() / ColorsPerQuad);
    settings.PlanetMountains = read.Text("PlanetMountains");
    settings.PlanetSoil = read.Text("PlanetSoil");
    settings.AssetsIndex = read.Index("AssetsIndex", lists.assetSetCount, "assetSets");
    settings.FreeFallMinimumTime = read.NumberIn("FreeFallMinimumTime", FreeFallTimeRange);
    settings.IsHardcore = read.Flag("IsHardcore");
    settings.IsTransmissionError = read.Flag("IsTransmissionError");
    settings.ManualLandingPhase = read.Flag("ManualLandingPhase");
    CheckSpeeds(settings, read);
    return settings;
}

/// The main scene has one set of background quads for all levels, so every level fills as many as level 0.
void CheckSameQuadCount(const LevelSettings& first, const LevelSettings& level, const std::string& label)
{
    if (level.BackgroundColors.size() != first.BackgroundColors.size())
    {
        throw LevelFileError(label + ": field \"BackgroundColors\" must describe " +
                             std::to_string(first.BackgroundColors.size() / ColorsPerQuad) +
                             " background quad(s), as many as level 0");
    }
}

json ParseJson(std::string_view jsonText, std::string_view sourceName)
{
    try
    {
        return json::parse(jsonText.begin(), jsonText.end());
    }
    // A parse error, or a number too large for a double (an out-of-range error): both are bad level data.
    catch (const json::exception& error)
    {
        throw LevelFileError(std::string(sourceName) +
                             ": invalid JSON: " + engine::JsonErrorDetail(error.what()));
    }
}

/// The level object a JSON path leads straight to, if it does ("/levels/3").
const json* LevelAt(const json& file, const std::vector<std::string>& path, std::size_t& index)
{
    if (path.size() != 2 || path[0] != "levels" || !file.is_object())
        return nullptr;
    const auto levels = file.find("levels");
    const std::string& digits = path[1];
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (levels == file.end() || !levels->is_array() || error != std::errc() || index >= levels->size())
        return nullptr;
    return &(*levels)[index];
}

/// Authored data must say each thing once: a reader would keep only the last of two values silently.
void RejectDuplicateKeys(std::string_view jsonText, const json& file, std::string_view sourceName)
{
    const std::vector<engine::JsonDuplicateKey> duplicates = engine::FindDuplicateJsonKeys(jsonText);
    if (duplicates.empty())
        return;
    const engine::JsonDuplicateKey& first = duplicates.front();
    std::size_t index = 0;
    if (const json* level = LevelAt(file, first.path, index))
        throw LevelFileError(LevelLabel(sourceName, index, *level) + ": field " + Quoted(first.key) +
                             " is given more than once");
    throw LevelFileError(std::string(sourceName) + ": key " + Quoted(first.key) +
                         " is given more than once in " + engine::DescribeJsonPath(first.path));
}

/// A non-empty array of non-empty names, such as the nations whose flags the levels show.
std::size_t ReadNameList(const json& file, std::string_view key, std::string_view sourceName)
{
    const auto list = file.find(key);
    const bool valid = list != file.end() && list->is_array() && !list->empty() &&
                       std::all_of(list->begin(), list->end(),
                                   [](const json& name) {
                                       return name.is_string() && !name.get_ref<const std::string&>().empty();
                                   });
    if (!valid)
        throw LevelFileError(std::string(sourceName) + ": " + Quoted(key) +
                             " must be a non-empty array of names");
    return list->size();
}

const json& LevelArray(const json& file, std::string_view sourceName)
{
    const auto levels = file.find("levels");
    if (levels == file.end())
        throw LevelFileError(std::string(sourceName) + ": \"levels\" is missing");
    if (!levels->is_array())
        throw LevelFileError(std::string(sourceName) + ": \"levels\" must be an array of level objects");
    if (levels->empty())
        throw LevelFileError(std::string(sourceName) +
                             ": \"levels\" is empty; the game needs at least one level");
    return *levels;
}

std::vector<LevelSettings> ReadLevelFile(const json& file, std::string_view sourceName)
{
    if (!file.is_object())
        throw LevelFileError(std::string(sourceName) +
                             ": must be an object with \"nations\", \"assetSets\" and \"levels\"");
    for (const auto& [key, value] : file.items())
    {
        if (!IsKnown(key, FileKeys))
            throw LevelFileError(std::string(sourceName) + ": unknown key " + Quoted(key));
    }
    const FileLists lists{ReadNameList(file, "nations", sourceName),
                          ReadNameList(file, "assetSets", sourceName)};
    std::vector<LevelSettings> levels;
    const json& array = LevelArray(file, sourceName);
    for (std::size_t i = 0; i < array.size(); ++i)
    {
        const std::string label = LevelLabel(sourceName, i, array[i]);
        levels.push_back(ReadLevel(array[i], label, lists));
        CheckSameQuadCount(levels.front(), levels.back(), label);
    }
    return levels;
}

} // namespace

LevelLoadResult ParseLevels(std::string_view jsonText, std::string_view sourceName)
{
    try
    {
        const json file = ParseJson(jsonText, sourceName);
        RejectDuplicateKeys(jsonText, file, sourceName);
        return {ReadLevelFile(file, sourceName), {}};
    }
    catch (const LevelFileError& error)
    {
        return {{}, error.what()};
    }
}

LevelLoadResult LoadLevels(const engine::Assets& assets, std::string_view resourceName)
{
    const engine::AssetText read = assets.ReadText(resourceName);
    if (!read.text)
        return {{}, "cannot read the level file: " + read.error};
    return ParseLevels(*read.text, (assets.Root() / resourceName).string());
}

} // namespace game
