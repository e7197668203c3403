#pragma once

#include "engine/core/Component.h"
#include "game/loading/LoadingTask.h"
#include "game/services/IAnalyticsProvider.h"

#include <memory>
#include <utility>

namespace game
{

class MatomoTracker;

/// The analytics provider of the analytics service (MatomoTracker): ready once the service's dependency
/// check said it is available; until then, and for good after a failed check, it takes no reports. Its
/// optional loading task ends with the check. It also keeps the service's waiting hits moving.
class FirebaseAnalyticsMicrosystem : public engine::ComponentOf<FirebaseAnalyticsMicrosystem>,
                                     public IAnalyticsProvider
{
public:
    FirebaseAnalyticsMicrosystem() = default;
    /// Works through `service`; with none it stays unready.
    explicit FirebaseAnalyticsMicrosystem(std::weak_ptr<MatomoTracker> service)
        : m_Service(std::move(service))
    {
    }

    void Initialize() override;
    void ReportAppStarted() override;
    void ReportLevelStarted(int levelNum) override;
    void ReportLevelEnded(int level, int points) override;
    void Deinitialize() override {}
    bool IsReady() const override { return m_IsReady; }
    std::string_view ProviderName() const override { return "FirebaseAnalyticsMicrosystem"; }

protected:
    void OnFrame() override;

private:
    std::weak_ptr<MatomoTracker> m_Service;
    std::shared_ptr<LoadingTask> m_LoadingTask;
    bool m_IsReady = false;
};

} // namespace game
