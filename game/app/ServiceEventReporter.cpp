#include "game/app/ServiceEventReporter.h"

#include "game/app/RunnerEvents.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/OnlineServices.h"

namespace game
{

ServiceEventReporter::ServiceEventReporter(Sink sink) : m_Sink(std::move(sink))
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
    if (const OnlineServices* services = OnlineServices::Current())
        m_RemoteConfig = services->RemoteConfig();
    if (m_RemoteConfig)
        m_Activations = m_RemoteConfig->Activated().Subscribe(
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
    const OnlineServices* services = OnlineServices::Current();
    if (m_RemoteConfig && services && services->RemoteConfig() == m_RemoteConfig)
        m_RemoteConfig->Activated().Unsubscribe(m_Activations);
}

} // namespace game
