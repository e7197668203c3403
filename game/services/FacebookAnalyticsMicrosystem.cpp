#include "game/services/FacebookAnalyticsMicrosystem.h"

#include "engine/core/Ref.h"
#include "game/loading/LoadingSceneController.h"
#include "game/services/OnlineServices.h"
#include "game/services/SocialClient.h"

namespace game
{
namespace
{
SocialClient* Service()
{
    const OnlineServices* services = OnlineServices::Current();
    return services ? services->Social() : nullptr;
}
} // namespace

void FacebookAnalyticsMicrosystem::Initialize()
{
    m_LoadingTask = LoadingSceneController::AddLateLoaderTaskIfInitialized(false);
    // Without a service nothing ever calls back: the provider stays not ready, and the loader's time limit
    // drops the task.
    if (SocialClient* service = Service())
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
    if (SocialClient* service = Service())
        service->Pump();
}

void FacebookAnalyticsMicrosystem::ReportAppStarted()
{
    if (SocialClient* service = Service())
        service->ActivateApp();
}

} // namespace game
