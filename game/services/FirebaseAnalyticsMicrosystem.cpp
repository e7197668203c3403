#include "game/services/FirebaseAnalyticsMicrosystem.h"

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "game/loading/LoadingSceneController.h"
#include "game/services/MatomoTracker.h"
#include "game/services/OnlineServices.h"

#include <string>

namespace game
{
namespace
{
MatomoTracker* Service()
{
    const OnlineServices* services = OnlineServices::Current();
    return services ? services->Analytics() : nullptr;
}

void LogDependencyFailure(DependencyStatus status)
{
    engine::Log::Error("Could not resolve all Firebase dependencies: " +
                       std::string(DependencyStatusName(status)));
}
} // namespace

void FirebaseAnalyticsMicrosystem::Initialize()
{
    m_LoadingTask = LoadingSceneController::AddLateLoaderTaskIfInitialized(false);
    MatomoTracker* service = Service();
    if (!service)
    {
        LogDependencyFailure(DependencyStatus::NotConfigured);
        m_LoadingTask->ReportTaskCompleted();
        return;
    }
    service->CheckDependencies(
        [self = engine::Ref<FirebaseAnalyticsMicrosystem>(this)](DependencyStatus status)
        {
            if (!self)
                return;
            if (status == DependencyStatus::Available)
                self->m_IsReady = true;
            else
                LogDependencyFailure(status);
            self->m_LoadingTask->ReportTaskCompleted();
        });
}

void FirebaseAnalyticsMicrosystem::OnFrame()
{
    if (MatomoTracker* service = Service())
        service->Pump();
}

void FirebaseAnalyticsMicrosystem::ReportAppStarted()
{
    if (MatomoTracker* service = Service())
        service->LogEvent(MatomoTracker::kAppOpenEvent);
}

void FirebaseAnalyticsMicrosystem::ReportLevelStarted(int levelNum)
{
    if (MatomoTracker* service = Service())
        service->LogEvent(MatomoTracker::kLevelStartEvent,
                          {{std::string(MatomoTracker::kLevelParameter), levelNum}});
}

void FirebaseAnalyticsMicrosystem::ReportLevelEnded(int level, int points)
{
    if (MatomoTracker* service = Service())
        service->LogEvent(MatomoTracker::kPostScoreEvent,
                          {{std::string(MatomoTracker::kScoreParameter), std::int64_t{points}},
                           {std::string(MatomoTracker::kLevelParameter), std::int64_t{level}}});
}

} // namespace game
