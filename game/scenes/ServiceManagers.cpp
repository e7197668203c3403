#include "game/scenes/ServiceManagers.h"

#include "engine/runtime/Engine.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FacebookAnalyticsMicrosystem.h"
#include "game/services/FirebaseAnalyticsMicrosystem.h"
#include "game/services/FirebaseRemoteConfigManager.h"

namespace game
{

void BuildServiceManagers(engine::Engine& engine, const ServiceContext& services)
{
    engine.CreateObject("FirebaseRemoteConfigManager").AddComponent<FirebaseRemoteConfigManager>(services);

    engine::GameObject& analytics = engine.CreateObject("AnalyticsManager");
    if (!services.analytics.expired())
        analytics.AddComponent<FirebaseAnalyticsMicrosystem>(services.analytics);
    if (!services.social.expired())
        analytics.AddComponent<FacebookAnalyticsMicrosystem>(services.social);
    analytics.AddComponent<AnalyticsManager>();
}

} // namespace game
