#pragma once

#include "game/services/RemoteConfigClient.h"

#include <map>
#include <string>

namespace game
{

/// A remote configuration client that keeps its values in memory: registered defaults, and activated
/// values that override them. Serves tuning files on the command line and tests; the network fetch
/// fills one of these.
class LocalRemoteConfigClient final : public RemoteConfigClient
{
public:
    std::optional<RemoteConfigValue> GetValue(std::string_view key) const override;

    /// What a key answers while nothing fetched for it has been activated.
    void SetDefault(std::string key, std::string text);
    /// Values that take effect at once, as an activated fetch does.
    void Activate(const std::map<std::string, std::string>& values);

private:
    std::map<std::string, std::string, std::less<>> m_Defaults;
    std::map<std::string, std::string, std::less<>> m_Activated;
};

} // namespace game
