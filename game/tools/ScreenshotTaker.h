#pragma once

#include "engine/core/Component.h"
#include "engine/geometry/Image.h"
#include "engine/render/Renderer.h"
#include "game/tools/ScreenshotSettings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game
{

/// A developer tool that writes screenshots of the running game in exact pixel sizes, whatever the
/// display: for each size it sizes the window to fit the display, captures at a whole multiple of that
/// size, scales to the exact size where the multiple does not land on it, and writes a PNG. The level
/// manager stays in screenshot mode for the whole run, which holds the effects still.
class ScreenshotTaker final : public engine::ComponentOf<ScreenshotTaker>
{
public:
    /// The output folder; on the first frame, unless absolute, it becomes this name inside the
    /// shipped-files folder.
    std::string DirectoryName = "Screenshots";
    std::string FileNamePrefix = "scr";
    /// The sizes, in the order they are taken.
    std::vector<ScreenshotSettings> Settings;
    /// The window that is sized and captured. It must outlive this component (the app makes it first).
    engine::Renderer* Screen = nullptr;

    /// Starts a run unless one is in progress or there is no screen; true when one started.
    bool StartScreenshots();
    bool ScreenshotsInProgress() const { return m_ScreenshotsInProgress; }
    /// Sizes that could not be written in the last run.
    int FailedScreenshots() const { return m_FailedScreenshots; }

    /// prefix_WxH_ticks.png, ticks being the local time in 100-nanosecond steps since the start of year 1.
    std::string GetFileName(int width, int height) const;
    /// The picture scaled to exactly width × height with bilinear filtering, as PNG bytes.
    static std::vector<std::uint8_t> ResizeTextureToPng(const engine::Image& tex2D, int width, int height);

protected:
    void OnFirstFrame() override;

private:
    // A window that still has not taken its size after this many tries is reported and skipped.
    static constexpr int kResizeTries = 30;

    engine::Routine ScreenshotProcedure();
    /// Writes one size; false, with the reason in the log, when it could not.
    bool Save(const ScreenshotSettings& size, int superSize, bool rescaleNeeded);
    void SetScreenshotMode(bool inScreenshot);

    bool m_ScreenshotsInProgress = false;
    int m_FailedScreenshots = 0;
};

/// The smallest whole k for which the display holds width / k × height / k (integer division), doubled
/// where that multiple does not land on the exact size; rescale tells whether it was.
struct ScreenshotScale
{
    int superSize = 1;
    int effectiveWidth = 0;
    int effectiveHeight = 0;
    bool rescaleNeeded = false;
};
ScreenshotScale ChooseScreenshotScale(engine::PixelSize display, int width, int height);

} // namespace game
