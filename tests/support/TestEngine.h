#pragma once

#include "HookRecorder.h"
#include "TempDirectory.h"
#include "engine/runtime/Engine.h"

#include <memory>
#include <string>
#include <utility>

namespace support
{

/// An engine with a data folder of its own and a hook log shared by the recorders it makes. The log is
/// shared so that removal hooks run by the engine's destructor still have somewhere to write.
class TestEngine
{
public:
    explicit TestEngine(engine::EngineConfig config = {})
    {
        config.dataDirectory = m_Folder.Path() / "data";
        config.assetsRoot = m_Folder.Path() / "assets";
        if (config.picturesRoot.empty())
            config.picturesRoot = SOFTLAND_BUILT_PICTURES;
        m_Engine = std::make_unique<engine::Engine>(std::move(config));
    }

    engine::Engine& Engine() { return *m_Engine; }
    HookLog& Log() { return *m_Log; }
    const std::shared_ptr<HookLog>& SharedLog() const { return m_Log; }

    /// A new root object carrying a recorder of the same name.
    HookRecorder& AddRecorded(const std::string& name) { return Record(m_Engine->CreateObject(name), name); }
    /// Adds a recorder with the given name to an object.
    HookRecorder& Record(engine::GameObject& object, const std::string& name)
    {
        return object.AddComponent<HookRecorder>(name, m_Log);
    }
    /// Runs frames of a fixed real duration.
    void RunFrames(int frames, double frameSeconds)
    {
        for (int i = 0; i < frames; ++i)
            m_Engine->RunFrame(frameSeconds);
    }
    /// The log so far, which is then cleared.
    HookLog TakeLog() { return std::exchange(*m_Log, {}); }

private:
    TempDirectory m_Folder;
    std::shared_ptr<HookLog> m_Log = std::make_shared<HookLog>();
    std::unique_ptr<engine::Engine> m_Engine;
};

} // namespace support
