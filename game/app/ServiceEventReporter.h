#pragma once

#include "engine/core/Event.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace game
{

class HttpRemoteConfig;

/// Turns what the services do into run events: "analytics" for every report a provider took (provider,
/// report, parameters) and "config_activated" with the values when fetched tuning values become active.
/// Listens while it lives.
class ServiceEventReporter
{
public:
    using Sink = std::function<void(nlohmann::json event)>;

    explicit ServiceEventReporter(Sink sink);
    ~ServiceEventReporter();
    ServiceEventReporter(const ServiceEventReporter&) = delete;
    ServiceEventReporter& operator=(const ServiceEventReporter&) = delete;

private:
    Sink m_Sink;
    engine::SubscriptionId m_Analytics = engine::NoSubscription;
    HttpRemoteConfig* m_RemoteConfig = nullptr;
    engine::SubscriptionId m_Activations = engine::NoSubscription;
};

} // namespace game
