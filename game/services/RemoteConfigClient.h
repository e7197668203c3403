#pragma once

#include "game/services/RemoteConfigValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace game
{

/// The game's view of the remote configuration service: one value per key, or a failure.
/// The process has one current client (none until the service is set up).
class RemoteConfigClient
{
public:
    virtual ~RemoteConfigClient() = default;

    /// The activated fetched value for the key, else its registered default; nullopt when neither exists
    /// or the client cannot answer.
    virtual std::optional<RemoteConfigValue> GetValue(std::string_view key) const = 0;

    /// The current client, or nullptr.
    static RemoteConfigClient* Current();
    /// Replaces the current client (nullptr: none, every lookup fails).
    static void SetCurrent(std::shared_ptr<RemoteConfigClient> client);
    /// Counts the replacements of the current client, so that what was said about one client's values
    /// can be told apart from the next one's.
    static std::uint64_t CurrentGeneration();
};

} // namespace game
