#include "game/scenes/ServiceManagers.h"

#include "engine/runtime/Engine.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookAnalyticsMicrosystem.h"
#include "game/services/FirebaseAnalyticsMicrosystem.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/services/OnlineServices.h"

namespace game
{

void BuildServiceManagers(engine::Engine& engine)
{
    engine.CreateObject("FirebaseRemoteConfigManager").AddComponent<FirebaseRemoteConfigManager>();

    engine::GameObject& analytics = engine.CreateObject("AnalyticsManager");
    if (const OnlineServices* services = OnlineServices::Current())
    {
        if (services->Analytics())
            analytics.AddComponent<FirebaseAnalyticsMicrosystem>();
        if (services->Social())
            analytics.AddComponent<FacebookAnalyticsMicrosystem>();
    }
    analytics.AddComponent<AnalyticsManager>();
}

} // namespace game
