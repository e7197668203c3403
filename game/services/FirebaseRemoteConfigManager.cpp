#include "game/services/FirebaseRemoteConfigManager.h"

#include "engine/core/Engine.h"
#include "game/loading/LoadingSceneController.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/OnlineServices.h"
#include "game/services/RemoteConfigClient.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game
{

const std::vector<std::pair<std::string, std::string>>& FirebaseRemoteConfigManager::RegisteredDefaults()
{
    static const std::vector<std::pair<std::string, std::string>> defaults{
        {"level_height_modifier", "1.0"},
        {"gameplay_speed", "1.0"},
        {"freefall_time", "1.0"},
        {"lowering_min_retries", "1000"},
        {"lowering_min_factor", "1.0"},
        {"rewardedads_enabled", "0"},
        {"level_to_rate", "5"},
        {"time_between_ads", "25"},
        {"rewardedads_min_percentage", "1000"},
    };
    return defaults;
}

void FirebaseRemoteConfigManager::OnCreate()
{
    if (s_Instance && s_Instance.Get() != this)
    {
        GetEngine().Remove(Owner());
        return;
    }
    s_Instance = this;
    GetEngine().KeepAcrossLoads(Owner());
    InitializeOnAwake();
}

namespace
{
HttpRemoteConfig* Service()
{
    const OnlineServices* services = OnlineServices::Current();
    return services ? services->RemoteConfig() : nullptr;
}
} // namespace

void FirebaseRemoteConfigManager::InitializeOnAwake()
{
    m_LoadingTask = LoadingSceneController::AddLateLoaderTaskIfInitialized(false);
    HttpRemoteConfig* service = Service();
    if (!service)
    {
        m_LoadingTask->ReportTaskCompleted();
        return;
    }
    service->CheckDependencies(
        [self = engine::Ref<FirebaseRemoteConfigManager>(this)](DependencyStatus status)
        {
            if (!self)
                return;
            if (status == DependencyStatus::Available)
                self->InitializeFirebase();
            else
                self->m_LoadingTask->ReportTaskCompleted();
        });
}

void FirebaseRemoteConfigManager::InitializeFirebase()
{
    if (HttpRemoteConfig* service = Service())
        service->SetDefaults(RegisteredDefaults());
    FetchDataAsync();
}

void FirebaseRemoteConfigManager::FetchDataAsync()
{
    HttpRemoteConfig* service = Service();
    if (!service)
        return;
    service->Fetch(kFetchCacheExpirationSeconds,
                   [self = engine::Ref<FirebaseRemoteConfigManager>(this)]
                   {
                       if (self)
                           self->FetchComplete();
                   });
}

void FirebaseRemoteConfigManager::FetchComplete()
{
    if (HttpRemoteConfig* service = Service();
        service && service->LastFetchInfo().status == HttpRemoteConfig::FetchStatus::Success)
        service->Activate();
    m_LoadingTask->ReportTaskCompleted();
    StartRoutine(FetchDataAfterSomeTime(kRefetchMinutes));
}

engine::Routine FirebaseRemoteConfigManager::FetchDataAfterSomeTime(int minutes)
{
    co_await engine::WaitForSeconds(minutes * 60.0);
    FetchDataAsync();
}

namespace
{
std::optional<RemoteConfigValue> LookUp(std::string_view keyName)
{
    const RemoteConfigClient* client = RemoteConfigClient::Current();
    return client ? client->GetValue(keyName) : std::nullopt;
}
} // namespace

int FirebaseRemoteConfigManager::GetInt(std::string_view keyName, int safeDefault)
{
    const std::optional<RemoteConfigValue> value = LookUp(keyName);
    if (!value)
        return safeDefault;
    const std::optional<std::int64_t> number = value->AsInt64();
    if (!number)
        return safeDefault;
    // Keep the low 32 bits, as the service's own integer narrowing does.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*number)));
}

float FirebaseRemoteConfigManager::GetFloat(std::string_view keyName, float safeDefault)
{
    const std::optional<RemoteConfigValue> value = LookUp(keyName);
    if (!value)
        return safeDefault;
    const std::optional<double> number = value->AsDouble();
    // A number beyond float range is junk for every tuning value; treat it like text.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
        return safeDefault;
    return static_cast<float>(*number);
}

} // namespace game
