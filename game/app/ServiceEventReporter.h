#pragma once

#include "engine/core/Event.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace game
{

class HttpRemoteConfig;

/// Turns what the services do into run events: "analytics" for every report a provider took (provider,
/// report, parameters) and "config_activated" with the values when fetched tuning values become active.
/// Listens while it lives, to the remote-config service it is given (if any).
class ServiceEventReporter
{
public:
    using Sink = std::function<void(nlohmann::json event)>;

    ServiceEventReporter(Sink sink, const std::weak_ptr<HttpRemoteConfig>& remoteConfig);
    ~ServiceEventReporter();
    ServiceEventReporter(const ServiceEventReporter&) = delete;
    ServiceEventReporter& operator=(const ServiceEventReporter&) = delete;

private:
    Sink m_Sink;
    engine::SubscriptionId m_Analytics = engine::NoSubscription;
    std::weak_ptr<HttpRemoteConfig> m_RemoteConfig;
    engine::SubscriptionId m_Activations = engine::NoSubscription;
};

} // namespace game
