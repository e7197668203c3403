#include "game/services/RemoteConfigClient.h"

namespace game
{
namespace
{
std::shared_ptr<RemoteConfigClient>& CurrentClient()
{
    static std::shared_ptr<RemoteConfigClient> client;
    return client;
}

std::uint64_t& Generation()
{
    static std::uint64_t generation = 0;
    return generation;
}
} // namespace

RemoteConfigClient* RemoteConfigClient::Current()
{
    return CurrentClient().get();
}

void RemoteConfigClient::SetCurrent(std::shared_ptr<RemoteConfigClient> client)
{
    CurrentClient() = std::move(client);
    ++Generation();
}

std::uint64_t RemoteConfigClient::CurrentGeneration()
{
    return Generation();
}

} // namespace game
