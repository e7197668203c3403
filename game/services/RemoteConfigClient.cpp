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
} // namespace

RemoteConfigClient* RemoteConfigClient::Current()
{
    return CurrentClient().get();
}

void RemoteConfigClient::SetCurrent(std::shared_ptr<RemoteConfigClient> client)
{
    CurrentClient() = std::move(client);
}

} // namespace game
