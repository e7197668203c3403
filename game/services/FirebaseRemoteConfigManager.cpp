#include "game/services/FirebaseRemoteConfigManager.h"

#include "engine/core/Engine.h"
#include "engine/core/PersistentSingleton.h"
#include "game/services/RemoteConfigClient.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game
{

const std::map<std::string, std::string>& FirebaseRemoteConfigManager::RegisteredDefaults()
{
    static const std::map<std::string, std::string> defaults{
        {"gameplay_speed", "1.0"},        {"level_height_modifier", "1.0"},
        {"lowering_min_retries", "1000"}, {"lowering_min_factor", "1.0"},
        {"freefall_time", "1.0"},         {"rewardedads_min_percentage", "1000"},
        {"level_to_rate", "5"},           {"time_between_ads", "25"},
        {"rewardedads_enabled", "0"},
    };
    return defaults;
}

void FirebaseRemoteConfigManager::OnCreate()
{
    if (!engine::ClaimPersistentSingleton(s_Instance, *this, engine::DuplicateRemoval::Object))
        return;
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
