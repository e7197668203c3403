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

/// The folder of the house adverts' pictures under the rasterised pictures: their full-screen size is the
/// base one.
inline constexpr const char* HouseAdvertPicturesFolder = "1x";

/// The ad server when one is set up with a client, else the house adverts: their documents under the
/// assets folder, their pictures under the pictures folder.
std::shared_ptr<AdFetcher> MakeAdFetcher(const AdvertsSetup& setup, const std::filesystem::path& assetsRoot,
                                         const std::filesystem::path& picturesRoot,
                                         engine::MainThreadQueue& mainThread);

} // namespace game
