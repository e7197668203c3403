#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/tools/ScreenshotTaker.h"

#include <filesystem>
#include <vector>

namespace game
{

/// A whole screenshot run of the app (--screenshots): once the main menu shows and the loading canvas
/// has gone, a ScreenshotTaker writes every size into `folder`; then the run is over.
class ScreenshotRun
{
public:
    /// The renderer must outlive the run's taker, which lives in the engine.
    ScreenshotRun(engine::Engine& engine, engine::Renderer& screen, std::vector<ScreenshotSettings> sizes,
                  std::filesystem::path folder);

    /// Call after each frame; true once every size was tried.
    bool AfterFrame();
    /// Whether any size could not be written.
    bool Failed() const;

private:
    bool MenuReady() const;

    engine::Engine& m_Engine;
    engine::Renderer& m_Screen;
    std::vector<ScreenshotSettings> m_Sizes;
    std::filesystem::path m_Folder;
    engine::Ref<ScreenshotTaker> m_Taker;
    bool m_Started = false;
    bool m_Failed = false;
};

} // namespace game
