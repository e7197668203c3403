#include "game/services/FacebookAnalyticsMicrosystem.h"

#include "engine/core/Ref.h"
#include "game/loading/LoadingSceneController.h"
#include "game/services/SocialClient.h"

namespace game
{

void FacebookAnalyticsMicrosystem::Initialize()
{
    m_LoadingTask = LoadingSceneController::AddLateLoaderTaskIfInitialized(false);
    // Without a service nothing ever calls back: the provider stays not ready, and the loader's time limit
    // drops the task.
    if (const std::shared_ptr<SocialClient> service = m_Service.lock())
        service->Initialize(
            [self = engine::Ref<FacebookAnalyticsMicrosystem>(this)]
            {
                if (!self)
                    return;
                self->m_IsReady = true;
                self->m_LoadingTask->ReportTaskCompleted();
            });
}

void FacebookAnalyticsMicrosystem::OnFrame()
{
    if (const std::shared_ptr<SocialClient> service = m_Service.lock())
        service->Pump();
}

void FacebookAnalyticsMicrosystem::ReportAppStarted()
{
    if (const std::shared_ptr<SocialClient> service = m_Service.lock())
        service->ActivateApp();
}

} // namespace game
