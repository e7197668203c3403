#include "engine/platform/JsonText.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine
{
namespace
{

using Json = nlohmann::json;

/// Follows the nesting of a SAX pass and notes every key an object already had.
class DuplicateKeyFinder final : public nlohmann::json_sax<Json>
{
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }

    bool start_object(std::size_t) override
    {
        Value();
        m_Open.push_back({true, {}, {}, 0});
        return true;
    }
    bool key(string_t& name) override
    {
        Container& object = m_Open.back();
        if (!object.keys.insert(name).second)
            m_Found.push_back({PathToInnermost(), name});
        object.currentKey = name;
        return true;
    }
    bool end_object() override
    {
        m_Open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override
    {
        Value();
        m_Open.push_back({false, {}, {}, 0});
        return true;
    }
    bool end_array() override
    {
        m_Open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

    std::vector<JsonDuplicateKey> TakeFound() { return std::move(m_Found); }

private:
    struct Container
    {
        bool isObject = false;
        std::set<std::string, std::less<>> keys;
        std::string currentKey;
        std::size_t nextIndex = 0;
    };

    // Each value inside an array takes the next index, so the path can name it.
    bool Value()
    {
        if (!m_Open.empty() && !m_Open.back().isObject)
            m_Open.back().nextIndex += 1;
        return true;
    }

    std::vector<std::string> PathToInnermost() const
    {
        std::vector<std::string> path;
        for (std::size_t i = 0; i + 1 < m_Open.size(); ++i)
        {
            const Container& outer = m_Open[i];
            path.push_back(outer.isObject ? outer.currentKey : std::to_string(outer.nextIndex - 1));
        }
        return path;
    }

    std::vector<Container> m_Open;
    std::vector<JsonDuplicateKey> m_Found;
};

} // namespace

std::vector<JsonDuplicateKey> FindDuplicateJsonKeys(std::string_view text)
{
    DuplicateKeyFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    return finder.TakeFound();
}

std::string DescribeJsonPath(const std::vector<std::string>& path)
{
    if (path.empty())
        return "the top level";
    std::string pointer;
    for (const std::string& part : path)
    {
        pointer += '/';
        for (const char c : part)
            pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return pointer;
}

std::string JsonErrorDetail(std::string_view what)
{
    const std::size_t tagEnd = what.find("] ");
    return std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
}

} // namespace engine
