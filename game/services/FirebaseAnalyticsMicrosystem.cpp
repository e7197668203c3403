#include "game/services/FirebaseAnalyticsMicrosystem.h"

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"
#include "game/loading/LoadingSceneController.h"
#include "game/services/MatomoTracker.h"

#include <string>

namespace game
{
namespace
{

void LogDependencyFailure(DependencyStatus status)
{
    engine::Log::Error("Could not resolve all Firebase dependencies: " +
                       std::string(DependencyStatusName(status)));
}
} // namespace

void FirebaseAnalyticsMicrosystem::Initialize()
{
    m_LoadingTask = LoadingSceneController::AddLateLoaderTaskIfInitialized(false);
    const std::shared_ptr<MatomoTracker> service = m_Service.lock();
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
    if (const std::shared_ptr<MatomoTracker> service = m_Service.lock())
        service->Pump();
}

void FirebaseAnalyticsMicrosystem::ReportAppStarted()
{
    if (const std::shared_ptr<MatomoTracker> service = m_Service.lock())
        service->LogEvent(MatomoTracker::kAppOpenEvent);
}

void FirebaseAnalyticsMicrosystem::ReportLevelStarted(int levelNum)
{
    if (const std::shared_ptr<MatomoTracker> service = m_Service.lock())
        service->LogEvent(MatomoTracker::kLevelStartEvent,
                          {{std::string(MatomoTracker::kLevelParameter), levelNum}});
}

void FirebaseAnalyticsMicrosystem::ReportLevelEnded(int level, int points)
{
    if (const std::shared_ptr<MatomoTracker> service = m_Service.lock())
        service->LogEvent(MatomoTracker::kPostScoreEvent,
                          {{std::string(MatomoTracker::kScoreParameter), std::int64_t{points}},
                           {std::string(MatomoTracker::kLevelParameter), std::int64_t{level}}});
}

} // namespace game
