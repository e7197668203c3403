#pragma once

namespace game
{

/// The full-screen advert formats of the ad client.
enum class AdFormat
{
    /// Closable after its skip offset (or at its end when it has none); no reward.
    Interstitial,
    /// Closable only at its end, when the reward is earned.
    RewardedVideo,
};

} // namespace game
