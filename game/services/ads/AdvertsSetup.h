#pragma once

#include "engine/net/HttpClient.h"
#include "engine/time/MainThreadQueue.h"
#include "game/services/ads/AdFetcher.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game
{

/// Which advertising provider the main scene attaches, and where its adverts come from.
struct AdvertsSetup
{
    /// The ad network provider with adverts on screen; otherwise the debug provider, which shows nothing
    /// and always grants the reward.
    bool useAdNetwork = false;
    /// The ad server's base address; none (or no HTTP client) shows the house adverts.
    std::optional<std::string> serverUrl;
    std::shared_ptr<engine::HttpClient> http;
};

/// The folder of the house adverts under the shipped files.
inline constexpr const char* HouseAdvertsFolder = "ads";

/// The ad server when one is set up with a client, else the house adverts under the assets folder.
std::shared_ptr<AdFetcher> MakeAdFetcher(const AdvertsSetup& setup, const std::filesystem::path& assetsRoot,
                                         engine::MainThreadQueue& mainThread);

} // namespace game
