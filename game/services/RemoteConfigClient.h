#pragma once

#include "game/services/RemoteConfigValue.h"

#include <optional>
#include <string_view>

namespace game
{

/// The game's view of the remote configuration service: one value per key, or a failure.
class RemoteConfigClient
{
public:
    virtual ~RemoteConfigClient() = default;

    /// The activated fetched value for the key, else its registered default; nullopt when neither exists
    /// or the client cannot answer.
    virtual std::optional<RemoteConfigValue> GetValue(std::string_view key) const = 0;
};

} // namespace game
