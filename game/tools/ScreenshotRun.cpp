#include "game/tools/ScreenshotRun.h"

#include "game/loading/LoadingSceneController.h"
#include "game/loading/SceneIndex.h"
#include "game/mission/LevelManager.h"
#include "game/tools/DisableInRelease.h"

namespace game
{

ScreenshotRun::ScreenshotRun(engine::Engine& engine, engine::Renderer& screen,
                             std::vector<ScreenshotSettings> sizes, std::filesystem::path folder)
    : m_Engine(engine), m_Screen(screen), m_Sizes(std::move(sizes)), m_Folder(std::move(folder))
{
}

bool ScreenshotRun::MenuReady() const
{
    return m_Engine.ActiveSceneIndex() == MainSceneIndex && !LoadingSceneController::Instance() &&
           LevelManager::Instance() && LevelManager::Instance()->IsShowingMenu;
}

bool ScreenshotRun::AfterFrame()
{
    if (!m_Started)
    {
        if (!MenuReady())
            return false;
        engine::GameObject& object = m_Engine.CreateObject("ScreenshotTaker");
        m_Engine.KeepAcrossLoads(object);
        object.AddComponent<DisableInRelease>();
        ScreenshotTaker& taker = object.AddComponent<ScreenshotTaker>();
        // An absolute folder, which the taker keeps as it is.
        taker.DirectoryName = std::filesystem::absolute(m_Folder).string();
        taker.Settings = m_Sizes;
        taker.Screen = &m_Screen;
        m_Taker = &taker;
        m_Started = taker.StartScreenshots();
        m_Failed = !m_Started;
        return !m_Started;
    }
    const ScreenshotTaker* taker = m_Taker.Get();
    if (taker && taker->ScreenshotsInProgress())
        return false;
    m_Failed = m_Failed || !taker || taker->FailedScreenshots() > 0;
    return true;
}

bool ScreenshotRun::Failed() const
{
    return m_Failed;
}

} // namespace game
