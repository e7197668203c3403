#include "game/services/LocalRemoteConfigClient.h"

namespace game
{

std::optional<RemoteConfigValue> LocalRemoteConfigClient::GetValue(std::string_view key) const
{
    if (auto activated = m_Activated.find(key); activated != m_Activated.end())
        return RemoteConfigValue(activated->second);
    if (auto registered = m_Defaults.find(key); registered != m_Defaults.end())
        return RemoteConfigValue(registered->second);
    return std::nullopt;
}

void LocalRemoteConfigClient::SetDefault(std::string key, std::string text)
{
    m_Defaults[std::move(key)] = std::move(text);
}

void LocalRemoteConfigClient::Activate(const std::map<std::string, std::string>& values)
{
    for (const auto& [key, text] : values)
        m_Activated[key] = text;
}

} // namespace game
