#include "game/app/ServiceEventReporter.h"

#include "game/app/RunnerEvents.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HttpRemoteConfig.h"

namespace game
{

ServiceEventReporter::ServiceEventReporter(Sink sink, const std::weak_ptr<HttpRemoteConfig>& remoteConfig)
    : m_Sink(std::move(sink)), m_RemoteConfig(remoteConfig)
{
    m_Analytics = AnalyticsManager::ReportTaken().Subscribe(
        [this](const AnalyticsReport& report)
        {
            nlohmann::json parameters = nlohmann::json::object();
            for (const auto& [name, value] : report.parameters)
                parameters[name] = value;
            m_Sink({{"event", RunnerEvent::Analytics},
                    {"provider", report.provider},
                    {"report", report.report},
                    {"parameters", parameters}});
        });
    if (const std::shared_ptr<HttpRemoteConfig> service = m_RemoteConfig.lock())
        m_Activations = service->Activated().Subscribe(
            [this](const HttpRemoteConfig::Values& values)
            {
                nlohmann::json activated = nlohmann::json::object();
                for (const auto& [key, text] : values)
                    activated[key] = text;
                m_Sink({{"event", RunnerEvent::ConfigActivated}, {"values", activated}});
            });
}

ServiceEventReporter::~ServiceEventReporter()
{
    AnalyticsManager::ReportTaken().Unsubscribe(m_Analytics);
    // The services may have ended first; then their event went with them.
    if (const std::shared_ptr<HttpRemoteConfig> service = m_RemoteConfig.lock())
        service->Activated().Unsubscribe(m_Activations);
}

} // namespace game
