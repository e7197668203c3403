#include "game/services/ads/AdvertsSetup.h"

#include "game/services/ads/HttpAdFetcher.h"
#include "game/services/ads/LocalAdFetcher.h"

namespace game
{

std::shared_ptr<AdFetcher> MakeAdFetcher(const AdvertsSetup& setup, const std::filesystem::path& assetsRoot,
                                         const std::filesystem::path& picturesRoot,
                                         engine::MainThreadQueue& mainThread)
{
    if (setup.serverUrl && setup.http)
        return std::make_shared<HttpAdFetcher>(*setup.serverUrl, setup.http, mainThread);
    return std::make_shared<LocalAdFetcher>(
        std::vector{assetsRoot / HouseAdvertsFolder, picturesRoot / HouseAdvertPicturesFolder}, mainThread);
}

} // namespace game
