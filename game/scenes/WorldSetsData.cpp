#include "game/scenes/WorldSetsData.h"

#include "engine/platform/Assets.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace game
{
namespace
{
using nlohmann::json;

/// A fault in the file, with where it is.
struct WorldFileError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class Reader
{
public:
    Reader(const json& object, std::string where) : m_Object(object), m_Where(std::move(where)) {}

    float Number(const char* key, float fallback, float lowest, float highest) const
    {
        if (!m_Object.contains(key))
            return fallback;
        const json& value = m_Object.at(key);
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < lowest ||
            value.get<double>() > highest)
            Fail(key, "must be a number from " + Text(lowest) + " to " + Text(highest));
        return value.get<float>();
    }
    bool Flag(const char* key) const
    {
        if (!m_Object.contains(key))
            return false;
        if (!m_Object.at(key).is_boolean())
            Fail(key, "must be true or false");
        return m_Object.at(key).get<bool>();
    }
    std::string Name(const char* key) const
    {
        if (!m_Object.contains(key) || !m_Object.at(key).is_string() ||
            m_Object.at(key).get<std::string>().empty())
            Fail(key, "must be a name");
        return m_Object.at(key).get<std::string>();
    }
    std::vector<std::string> Names(const char* key, bool required) const
    {
        std::vector<std::string> names;
        if (!m_Object.contains(key))
        {
            if (required)
                Fail(key, "must be a list of names");
            return names;
        }
        const json& list = m_Object.at(key);
        if (!list.is_array() || (required && list.empty()))
            Fail(key, "must be a list of names");
        for (const json& item : list)
        {
            if (!item.is_string() || item.get<std::string>().empty())
                Fail(key, "must be a list of names");
            names.push_back(item.get<std::string>());
        }
        return names;
    }
    const json& List(const char* key, bool required) const
    {
        static const json empty = json::array();
        if (!m_Object.contains(key))
        {
            if (required)
                Fail(key, "must be a list");
            return empty;
        }
        const json& list = m_Object.at(key);
        if (!list.is_array() || (required && list.empty()))
            Fail(key, "must be a non-empty list");
        return list;
    }
    engine::Vec2 Pair(const char* key) const
    {
        if (!m_Object.contains(key))
            return {};
        const json& value = m_Object.at(key);
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail(key, "must be two numbers");
        return {value[0].get<float>(), value[1].get<float>()};
    }
    const std::string& Where() const { return m_Where; }

    [[noreturn]] void Fail(const char* key, const std::string& why) const
    {
        throw WorldFileError(m_Where + ": \"" + key + "\" " + why);
    }

private:
    static std::string Text(float value)
    {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    const json& m_Object;
    std::string m_Where;
};

const json& ObjectAt(const json& list, std::size_t index, const std::string& where)
{
    if (!list[index].is_object())
        throw WorldFileError(where + " must be an object");
    return list[index];
}

// Far enough for any level of the game; beyond it a value is a typo.
constexpr float kFarthest = 10000.0f;

ObstacleTemplateData ReadObstacle(const Reader& read, bool companion = false)
{
    ObstacleTemplateData obstacle;
    obstacle.name = read.Name("name");
    if (obstacle.name.rfind("Rock", 0) != 0 && obstacle.name.rfind("PlanetObstacle", 0) != 0)
        read.Fail("name", "must begin with Rock or PlanetObstacle");
    obstacle.pictures = read.Names("pictures", true);
    obstacle.offsetX = read.Number("offsetX", 0.0f, -100.0f, 100.0f);
    obstacle.offsetY = read.Number("offsetY", 0.0f, -100.0f, 100.0f);
    obstacle.size = read.Number("size", 2.0f, 0.1f, 100.0f);
    obstacle.drift = read.Pair("drift");
    obstacle.spin = read.Flag("spin");
    obstacle.tumble = read.Flag("tumble");
    obstacle.pulse = read.Flag("pulse");
    obstacle.shimmer = read.Flag("shimmer");
    const json& companions = read.List("companions", false);
    if (companion && !companions.empty())
        read.Fail("companions", "cannot be given to a companion");
    for (std::size_t i = 0; i < companions.size(); ++i)
    {
        const std::string where = read.Where() + ", companion " + std::to_string(i);
        obstacle.companions.push_back(ReadObstacle(Reader(ObjectAt(companions, i, where), where), true));
    }
    return obstacle;
}

ObstacleFieldData ReadField(const Reader& read)
{
    ObstacleFieldData field;
    field.heightDifferencePerObstacle = read.Number("heightDifferencePerObstacle", 10.0f, 0.5f, kFarthest);
    field.heightOffsetForFirstObstacle = read.Number("heightOffsetForFirstObstacle", 40.0f, 0.0f, kFarthest);
    field.landingHeight = read.Number("landingHeight", 120.0f, -kFarthest, kFarthest);
    const json& obstacles = read.List("obstacles", true);
    for (std::size_t i = 0; i < obstacles.size(); ++i)
    {
        const std::string where = read.Where() + ", obstacle " + std::to_string(i);
        field.obstacles.push_back(ReadObstacle(Reader(ObjectAt(obstacles, i, where), where)));
    }
    return field;
}

WorldSetData ReadSet(const Reader& read)
{
    WorldSetData set;
    set.assetSet = read.Name("assetSet");
    const json& pieces = read.List("startPieces", false);
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const std::string where = read.Where() + ", start piece " + std::to_string(i);
        const Reader piece(ObjectAt(pieces, i, where), where);
        const engine::Vec2 at = piece.Pair("position");
        set.startPieces.push_back(
            {piece.Name("picture"), {at.x, at.y, 0.0f}, piece.Number("size", 1.0f, 0.1f, 100.0f)});
    }
    const json& fields = read.List("fields", true);
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        const std::string where = read.Where() + ", field " + std::to_string(i);
        set.fields.push_back(ReadField(Reader(ObjectAt(fields, i, where), where)));
    }
    set.landingRocks = read.Names("landingRocks", false);
    return set;
}
} // namespace

WorldLoadResult ParseWorldSets(const std::string& text, const std::string& sourceName)
{
    WorldLoadResult result;
    const json file = json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object() || !file.contains("sets") || !file.at("sets").is_array())
    {
        result.error = sourceName + ": must be a JSON object with a list \"sets\"";
        return result;
    }
    try
    {
        const json& sets = file.at("sets");
        for (std::size_t i = 0; i < sets.size(); ++i)
        {
            const std::string where = sourceName + ", set " + std::to_string(i);
            result.content.sets.push_back(ReadSet(Reader(ObjectAt(sets, i, where), where)));
        }
    }
    catch (const WorldFileError& error)
    {
        result.content = {};
        result.error = error.what();
    }
    return result;
}

WorldLoadResult LoadWorldSets(const engine::Assets& assets)
{
    const std::optional<std::string> text = assets.LoadText(WorldSetsAsset);
    if (!text)
        return {{}, std::string("cannot read ") + WorldSetsAsset};
    return ParseWorldSets(*text, WorldSetsAsset);
}

} // namespace game
