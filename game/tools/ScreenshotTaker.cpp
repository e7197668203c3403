#include "game/tools/ScreenshotTaker.h"

#include "engine/platform/Log.h"
#include "engine/render/ImageScaling.h"
#include "engine/render/PngFile.h"
#include "engine/runtime/Engine.h"
#include "game/mission/LevelManager.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace game
{
namespace
{
// 100-nanosecond ticks from the start of year 1 to the start of 1970.
constexpr std::int64_t kTicksBeforeUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

std::int64_t LocalTimeTicks()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    return kTicksBeforeUnixEpoch + sinceEpoch / 100 +
           static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}
} // namespace

ScreenshotScale ChooseScreenshotScale(engine::PixelSize display, int width, int height)
{
    ScreenshotScale scale;
    const int displayWidth = std::max(1, display.width);
    const int displayHeight = std::max(1, display.height);
    while (displayWidth < width / scale.superSize || displayHeight < height / scale.superSize)
        ++scale.superSize;
    scale.effectiveWidth = width / scale.superSize;
    scale.effectiveHeight = height / scale.superSize;
    if (scale.superSize * scale.effectiveWidth != width || scale.superSize * scale.effectiveHeight != height)
    {
        scale.superSize *= 2;
        scale.rescaleNeeded = true;
    }
    return scale;
}

bool ScreenshotTaker::StartScreenshots()
{
    if (m_ScreenshotsInProgress || !Screen)
        return false;
    m_ScreenshotsInProgress = true;
    StartRoutine(ScreenshotProcedure());
    return true;
}

void ScreenshotTaker::OnFirstFrame()
{
    const std::filesystem::path folder(DirectoryName);
    if (!folder.is_absolute())
        DirectoryName = (GetEngine().GetAssets().Root() / folder).string();
}

std::string ScreenshotTaker::GetFileName(int width, int height) const
{
    return FileNamePrefix + "_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
           std::to_string(LocalTimeTicks()) + ".png";
}

std::vector<std::uint8_t> ScreenshotTaker::ResizeTextureToPng(const engine::Image& tex2D, int width,
                                                              int height)
{
    return engine::EncodePng(engine::ScaleImageBilinear(tex2D, width, height));
}

void ScreenshotTaker::SetScreenshotMode(bool inScreenshot)
{
    if (LevelManager* levels = LevelManager::Instance())
        levels->SetScreenshotMode(inScreenshot);
}

engine::Routine ScreenshotTaker::ScreenshotProcedure()
{
    m_FailedScreenshots = 0;
    const engine::PixelSize display = Screen->DisplayResolution();
    SetScreenshotMode(true);
    for (const ScreenshotSettings& size : Settings)
    {
        const ScreenshotScale scale = ChooseScreenshotScale(display, size.Width, size.Height);
        Screen->SetWindowSize({scale.effectiveWidth, scale.effectiveHeight});
        co_await engine::WaitForEndOfFrame();
        co_await engine::WaitForEndOfFrame();
        int tries = 0;
        while (Screen->ScreenSize().height != scale.effectiveHeight && ++tries < kResizeTries)
        {
            co_await engine::WaitForEndOfFrame();
            co_await engine::WaitForEndOfFrame();
        }
        if (Screen->ScreenSize().height != scale.effectiveHeight)
        {
            engine::Log::Error("Screenshot " + std::to_string(size.Width) + "x" +
                               std::to_string(size.Height) + " skipped: the window did not take the height " +
                               std::to_string(scale.effectiveHeight));
            ++m_FailedScreenshots;
            continue;
        }
        if (!Save(size, scale.superSize, scale.rescaleNeeded))
            ++m_FailedScreenshots;
        co_await engine::WaitForEndOfFrame();
    }
    m_ScreenshotsInProgress = false;
    SetScreenshotMode(false);
}

bool ScreenshotTaker::Save(const ScreenshotSettings& size, int superSize, bool rescaleNeeded)
{
    const std::filesystem::path curDir = std::filesystem::path(DirectoryName) / size.DirectoryName;
    std::error_code error;
    std::filesystem::create_directories(curDir, error);
    if (error || !std::filesystem::is_directory(curDir))
    {
        engine::Log::Error("Screenshot folder " + curDir.string() +
                           " cannot be created: " + (error ? error.message() : "a file is in the way"));
        return false;
    }
    const std::filesystem::path fullPath = curDir / GetFileName(size.Width, size.Height);
    const engine::Image captured = Screen->Capture(GetEngine(), superSize);
    // The direct path still checks the size: a capture that is not exact must not pass for one.
    const bool exact = captured.width == size.Width && captured.height == size.Height;
    const std::vector<std::uint8_t> png = rescaleNeeded || !exact
                                              ? ResizeTextureToPng(captured, size.Width, size.Height)
                                              : engine::EncodePng(captured);
    if (!engine::WritePngFile(fullPath, png))
        return false;
    engine::Log::Info("Screenshot saved as " + fullPath.string());
    return true;
}

} // namespace game
