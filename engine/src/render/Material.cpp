#include "engine/render/Material.h"

#include <algorithm>

namespace engine
{
namespace
{
template <class Map, class Value> void Store(Map& map, std::string_view name, Value value)
{
    if (auto found = map.find(name); found != map.end())
        found->second = std::move(value);
    else
        map.emplace(std::string(name), std::move(value));
}

template <class Map, class Value> Value Lookup(const Map& map, std::string_view name, Value fallback)
{
    const auto found = map.find(name);
    return found != map.end() ? found->second : fallback;
}
} // namespace

void Material::SetFloat(std::string_view name, float value)
{
    Store(m_Floats, name, value);
}

float Material::GetFloat(std::string_view name) const
{
    return Lookup(m_Floats, name, 0.0f);
}

void Material::SetColor(std::string_view name, Color value)
{
    Store(m_Colors, name, value);
}

Color Material::GetColor(std::string_view name) const
{
    return Lookup(m_Colors, name, Color{1, 1, 1, 1});
}

void Material::SetTexture(std::string_view name, Texture texture)
{
    Store(m_Textures, name, std::move(texture));
}

Texture Material::GetTexture(std::string_view name) const
{
    return Lookup(m_Textures, name, Texture{});
}

bool Material::HasProperty(std::string_view name) const
{
    return m_Floats.contains(name) || m_Colors.contains(name) || m_Textures.contains(name);
}

void Material::SetKeyword(std::string_view keyword, bool enabled)
{
    const auto at = std::lower_bound(m_Keywords.begin(), m_Keywords.end(), keyword);
    const bool present = at != m_Keywords.end() && *at == keyword;
    if (enabled && !present)
        m_Keywords.emplace(at, keyword);
    else if (!enabled && present)
        m_Keywords.erase(at);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::binary_search(m_Keywords.begin(), m_Keywords.end(), keyword);
}

} // namespace engine
