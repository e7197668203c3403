#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ads/AdFetcher.h"
#include "game/services/ads/FullScreenAd.h"

#include <memory>
#include <string>

namespace game
{

/// The game's ad network client: VAST adverts from an ad server or the house adverts, shown full screen
/// on screens made under one host object. It hands out one rewarded-video advert, the same on every
/// call, and a new interstitial on each request.
class AdNetwork
{
public:
    /// Adverts come through `fetcher`; their screens are made under `screenHost`, which must outlive
    /// the screens' use (the advertising manager's object, kept across scene loads); `translate` puts
    /// their texts into the player's language.
    AdNetwork(std::shared_ptr<AdFetcher> fetcher, engine::GameObject& screenHost,
              AdTextTranslation translate = {});

    /// Starts the client for an app; the identifier names the app to the ad server's logs only.
    void Initialize(std::string appIdentifier);
    const std::string& AppIdentifier() const { return m_AppIdentifier; }

    /// The client's one rewarded-video advert.
    const std::shared_ptr<FullScreenAd>& RewardedVideo();
    /// A fresh interstitial, not loaded.
    std::shared_ptr<FullScreenAd> NewInterstitial();

private:
    std::shared_ptr<AdFetcher> m_Fetcher;
    engine::Ref<engine::GameObject> m_ScreenHost;
    AdTextTranslation m_Translate;
    std::string m_AppIdentifier;
    std::shared_ptr<FullScreenAd> m_RewardedVideo;
};

} // namespace game
