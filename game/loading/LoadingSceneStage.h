#pragma once

#include <cstdint>

namespace game
{

/// The stages of the start-up sequence, each entered once per launch and always in this order.
enum class LoadingSceneStage : std::int32_t
{
    /// The loader scene is shown; the late-loader scene is not loaded yet.
    LoaderScene = 0,
    /// The late-loader scene is shown while the main scene loads and the loading tasks are awaited.
    LateLoaderScene = 1,
    /// The main scene is active and the loading canvas fades out.
    FadingOut = 2,
    /// The sequence is over; the controller removes itself.
    Complete = 3,
};

} // namespace game
