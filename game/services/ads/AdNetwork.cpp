#include "game/services/ads/AdNetwork.h"

#include <cassert>

namespace game
{

AdNetwork::AdNetwork(std::shared_ptr<AdFetcher> fetcher, engine::GameObject& screenHost,
                     AdTextTranslation translate)
    : m_Fetcher(std::move(fetcher)), m_ScreenHost(screenHost), m_Translate(std::move(translate))
{
    assert(m_Fetcher && "the ad network needs a fetcher for its adverts");
}

void AdNetwork::Initialize(std::string appIdentifier)
{
    m_AppIdentifier = std::move(appIdentifier);
}

const std::shared_ptr<FullScreenAd>& AdNetwork::RewardedVideo()
{
    if (!m_RewardedVideo)
        if (engine::GameObject* host = m_ScreenHost.Get())
            m_RewardedVideo =
                std::make_shared<FullScreenAd>(AdFormat::RewardedVideo, m_Fetcher, *host, m_Translate);
    return m_RewardedVideo;
}

std::shared_ptr<FullScreenAd> AdNetwork::NewInterstitial()
{
    engine::GameObject* host = m_ScreenHost.Get();
    if (!host)
        return nullptr;
    return std::make_shared<FullScreenAd>(AdFormat::Interstitial, m_Fetcher, *host, m_Translate);
}

} // namespace game
