#pragma once

#include <memory>

namespace game
{

class HttpRemoteConfig;
class MatomoTracker;
class RemoteConfigClient;
class SocialClient;

/// What the service components are handed when a scene makes them: the run's tuning source and the
/// online service clients. Each is held weakly, since the app owns them and may end them before the
/// scenes go; an empty one is a service that is not there (tuning then answers its safe defaults).
struct ServiceContext
{
    /// Where the tuning values are read: the tuning file's client, else the remote-config service.
    std::weak_ptr<RemoteConfigClient> tuning;
    std::weak_ptr<HttpRemoteConfig> remoteConfig;
    std::weak_ptr<MatomoTracker> analytics;
    std::weak_ptr<SocialClient> social;
};

} // namespace game
