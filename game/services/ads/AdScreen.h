#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdFormat.h"
#include "game/services/ads/AdPlayback.h"
#include "game/services/ads/AdTextTranslation.h"
#include "game/services/ads/LoadedAd.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine
{
class GameObject;
}

namespace game
{

/// An advert shown full screen over the game: the creative, a countdown of its duration in real time
/// (the game stands still behind it), and a close button once it may be closed. It reports each
/// playback event by its VAST tracking name: "start" on its first frame, the progress events as the
/// countdown passes them ("progress" at the creative's progress offsets), "skip" when it is closed before the
/// end, and "closeLinear" last; then it removes itself.
class AdScreen : public engine::ComponentOf<AdScreen>
{
public:
    using Listener = std::function<void(std::string_view event)>;

    /// Canvases below this order draw beneath the advert.
    static constexpr int SortingOrder = 1000;

    /// Builds the screen as a new child of `host` and returns it; it starts on its first frame.
    /// `translate` puts each of its texts into the player's language.
    static AdScreen& Open(engine::GameObject& host, const LoadedAd& ad, AdFormat format, Listener listener,
                          const AdTextTranslation& translate = {});

    /// What the close button does; nothing while the advert may not be closed yet.
    void Close();
    /// Closes at once whatever the countdown says, as when the player leaves the advert.
    void Dismiss();

    /// Seconds of the advert shown so far.
    double PlayheadSeconds() const { return m_Playback ? m_Playback->ElapsedSeconds() : 0.0; }
    /// Whether the close button is offered.
    bool CanClose() const { return m_Playback && m_Playback->CanClose(); }
    /// The countdown's words in the UI's source language, left to a translator: "Reward in", "Skip in",
    /// "Ends in", "Reward earned" or "Thanks for watching".
    std::string_view CountdownStatus() const;
    /// The seconds the countdown's words speak of, as shown below them ("3 s"); empty once it has ended.
    std::string CountdownSeconds() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Report(std::string_view event);
    void Refresh();

    std::optional<AdPlayback> m_Playback;
    AdFormat m_Format = AdFormat::Interstitial;
    Listener m_Listener;
    engine::Ref<engine::Text> m_CountdownStatus;
    engine::Ref<engine::Text> m_CountdownSeconds;
    engine::Ref<engine::GameObject> m_CloseButton;
    bool m_Closed = false;
};

} // namespace game
