#pragma once

#include "engine/core/Component.h"
#include "game/loading/LoadingTask.h"
#include "game/services/IAnalyticsProvider.h"

#include <memory>
#include <utility>

namespace game
{

class SocialClient;

/// The analytics provider of the social network service (SocialClient): ready once the service's
/// initialisation called back, which also ends its optional loading task. It only reports app
/// activations, and keeps the service's waiting ones moving.
class FacebookAnalyticsMicrosystem : public engine::ComponentOf<FacebookAnalyticsMicrosystem>,
                                     public IAnalyticsProvider
{
public:
    FacebookAnalyticsMicrosystem() = default;
    /// Works through `service`; with none it stays unready.
    explicit FacebookAnalyticsMicrosystem(std::weak_ptr<SocialClient> service) : m_Service(std::move(service))
    {
    }

    void Initialize() override;
    void ReportAppStarted() override;
    void ReportLevelStarted(int) override {}
    void ReportLevelEnded(int, int) override {}
    void Deinitialize() override {}
    bool IsReady() const override { return m_IsReady; }
    std::string_view ProviderName() const override { return "FacebookAnalyticsMicrosystem"; }

protected:
    void OnFrame() override;

private:
    std::weak_ptr<SocialClient> m_Service;
    std::shared_ptr<LoadingTask> m_LoadingTask;
    bool m_IsReady = false;
};

} // namespace game
