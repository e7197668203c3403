#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/services/ads/AdFetcher.h"
#include "game/services/ads/AdFormat.h"
#include "game/services/ads/AdTextTranslation.h"
#include "game/services/ads/LoadedAd.h"
#include "game/services/ads/VastAdLoader.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace game
{

class AdScreen;

/// One full-screen advert of the ad client, as a game sees it: loaded from an ad unit, shown on its own
/// screen, and telling what happens through its events, all raised on the main thread. A rewarded video
/// raises OnAdRewarded when it has been watched to its end, before it is closed.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd>
{
public:
    /// `translate` puts the screen's texts into the player's language.
    FullScreenAd(AdFormat format, std::shared_ptr<AdFetcher> fetcher, engine::GameObject& screenHost,
                 AdTextTranslation translate = {});
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    engine::Event<> OnAdLoaded;
    engine::Event<> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdStarted;
    engine::Event<> OnAdRewarded;
    engine::Event<> OnAdClosed;
    /// The player followed the advert out of the game. The image screen offers no way out, so this
    /// client never raises it; it is here for the providers that handle it.
    engine::Event<> OnAdLeavingApplication;

    /// Starts loading an advert of the unit, dropping a load in progress; the outcome is OnAdLoaded or
    /// OnAdFailedToLoad. Ignored while the advert is on screen.
    void Load(const std::string& unitId);
    /// Whether an advert is loaded and not shown yet.
    bool IsLoaded() const { return m_State == State::Loaded; }
    /// Shows the loaded advert (OnAdOpening, then OnAdStarted on its first frame); nothing when none is
    /// loaded.
    void Show();
    /// Drops any load and any advert on screen, raising nothing more.
    void Destroy();
    /// The screen of the advert being shown, or nullptr.
    AdScreen* Screen() const;

private:
    enum class State
    {
        Empty,
        Loading,
        Loaded,
        Showing,
    };

    void OnLoadDone(AdLoadResult result);
    void OnPlaybackEvent(std::string_view event);
    void PingTracking(std::string_view event) const;
    /// Tells the progress events whose offset the advert has reached, each once.
    void PingProgress();
    double PlayheadSeconds() const;
    /// Calls an address of the advert with its macros filled in.
    void Ping(const std::string& url) const;

    // Real frame times add up in binary fractions, as in AdPlayback.
    static constexpr double kPlayheadSlack = 1e-9;

    AdFormat m_Format;
    std::shared_ptr<AdFetcher> m_Fetcher;
    engine::Ref<engine::GameObject> m_ScreenHost;
    AdTextTranslation m_Translate;
    State m_State = State::Empty;
    std::unique_ptr<VastAdLoader> m_Loader;
    std::optional<LoadedAd> m_Ad;
    engine::Ref<AdScreen> m_Screen;
    // Indices of the progress tracking events told during this showing.
    std::set<std::size_t> m_ProgressTold;
    // Buffets of several ads take turns, one ad per load.
    std::size_t m_LoadCount = 0;
};

} // namespace game
