#include "game/services/FirebaseRemoteConfigManager.h"

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PersistentSingleton.h"
#include "game/loading/LoadingSceneController.h"
#include "game/services/HttpRemoteConfig.h"
#include "game/services/RemoteConfigClient.h"

#include <cstdint>
#include <sstream>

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

FirebaseRemoteConfigManager::FirebaseRemoteConfigManager(const ServiceContext& services)
    : m_Tuning(services.tuning), m_Service(services.remoteConfig)
{
}

void FirebaseRemoteConfigManager::UseTuning(std::weak_ptr<RemoteConfigClient> tuning)
{
    m_Tuning = std::move(tuning);
    m_Warned.clear();
}

void FirebaseRemoteConfigManager::OnCreate()
{
    if (!engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Object))
        return;
    InitializeOnAwake();
}

void FirebaseRemoteConfigManager::InitializeOnAwake()
{
    m_LoadingTask = LoadingSceneController::AddLateLoaderTaskIfInitialized(false);
    const std::shared_ptr<HttpRemoteConfig> service = m_Service.lock();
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
    if (const std::shared_ptr<HttpRemoteConfig> service = m_Service.lock())
        service->SetDefaults(RegisteredDefaults());
    FetchDataAsync();
}

void FirebaseRemoteConfigManager::FetchDataAsync()
{
    const std::shared_ptr<HttpRemoteConfig> service = m_Service.lock();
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
    if (const std::shared_ptr<HttpRemoteConfig> service = m_Service.lock();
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

std::optional<RemoteConfigValue> FirebaseRemoteConfigManager::LookUp(std::string_view keyName)
{
    const FirebaseRemoteConfigManager* live = Instance();
    const std::shared_ptr<RemoteConfigClient> client = live ? live->m_Tuning.lock() : nullptr;
    return client ? client->GetValue(keyName) : std::nullopt;
}

void FirebaseRemoteConfigManager::WarnOnce(std::string_view keyName, const std::string& text,
                                           const std::string& why, const std::string& safeDefault)
{
    FirebaseRemoteConfigManager* live = Instance();
    if (!live)
        return;
    const auto warned = live->m_Warned.find(keyName);
    if (warned != live->m_Warned.end() && warned->second == text)
        return;
    live->m_Warned.insert_or_assign(std::string(keyName), text);
    engine::Log::Warning("Tuning value " + std::string(keyName) + " = \"" + text + "\" " + why +
                         "; using the safe default " + safeDefault);
}

namespace
{

template <class T> std::string NumberText(T number)
{
    std::ostringstream text;
    text << number;
    return text.str();
}

template <class T> std::string RangeText(T lowest, T highest)
{
    return "is outside " + NumberText(lowest) + " to " + NumberText(highest);
}
} // namespace

// Why each range, in the game's own terms. The game speed scales all of play: below a tenth it stands
// nearly still, above five a frame's fixed steps cannot keep up.
float FirebaseRemoteConfigManager::CurrentGameplaySpeed()
{
    return GetFloat("gameplay_speed", 1.0f, {0.1, 5.0});
}

// Scales every start height: a tenth of the lowest level still starts above the landing phase, and ten
// times the highest is a fall of minutes.
float FirebaseRemoteConfigManager::CurrentLevelHeightModifier()
{
    return GetFloat("level_height_modifier", 1.0f, {0.1, 10.0});
}

// Compared with the failed attempts in a row; 0 lowers every attempt.
int FirebaseRemoteConfigManager::CurrentLoweringMinRetries()
{
    return GetInt("lowering_min_retries", 1000, {0, 1000000});
}

// Lowers the start height, never raises it, and leaves at least a tenth of it.
float FirebaseRemoteConfigManager::CurrentLoweringFactor()
{
    return GetFloat("lowering_min_factor", 1.0f, {0.1, 1.0});
}

// Scales the free-fall threshold: at 0 every fall would be a free fall from its first moment.
float FirebaseRemoteConfigManager::FreefallTimeModifier()
{
    return GetFloat("freefall_time", 1.0f, {0.1, 10.0});
}

// Compared with a percentage of the start height; anything above 100 never offers the proposal.
int FirebaseRemoteConfigManager::RewardedAdsMinimumPercentage()
{
    return GetInt("rewardedads_min_percentage", 1000, {0, 1000});
}

// A level number.
int FirebaseRemoteConfigManager::LevelToRate()
{
    return GetInt("level_to_rate", 1000, {1, 1000});
}

// Seconds, up to an hour.
int FirebaseRemoteConfigManager::TimeBetweenAds()
{
    return GetInt("time_between_ads", 25, {0, 3600});
}

int FirebaseRemoteConfigManager::GetInt(std::string_view keyName, int safeDefault, Range<std::int64_t> range)
{
    const std::optional<RemoteConfigValue> value = LookUp(keyName);
    if (!value)
        return safeDefault;
    const std::optional<std::int64_t> number = value->AsInt64();
    if (!number)
    {
        WarnOnce(keyName, value->Text(), "is not a whole number", NumberText(safeDefault));
        return safeDefault;
    }
    if (*number < range.lowest || *number > range.highest)
    {
        WarnOnce(keyName, value->Text(), RangeText(range.lowest, range.highest), NumberText(safeDefault));
        return safeDefault;
    }
    return static_cast<int>(*number);
}

float FirebaseRemoteConfigManager::GetFloat(std::string_view keyName, float safeDefault, Range<double> range)
{
    const std::optional<RemoteConfigValue> value = LookUp(keyName);
    if (!value)
        return safeDefault;
    const std::optional<double> number = value->AsDouble();
    if (!number)
    {
        WarnOnce(keyName, value->Text(), "is not a number", NumberText(safeDefault));
        return safeDefault;
    }
    if (*number < range.lowest || *number > range.highest)
    {
        WarnOnce(keyName, value->Text(), RangeText(range.lowest, range.highest), NumberText(safeDefault));
        return safeDefault;
    }
    return static_cast<float>(*number);
}

} // namespace game
