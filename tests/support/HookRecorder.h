#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace support
{

/// The hook calls that recorders saw, as "name:hook", in the order they happened.
using HookLog = std::vector<std::string>;

/// A component that appends "Name:hook" to a shared log for every engine hook it receives, and can run a
/// test's action inside a hook. Copies (templates) record under the same name into the same log.
class HookRecorder : public engine::ComponentOf<HookRecorder>
{
public:
    HookRecorder() = default;
    HookRecorder(std::string name, std::shared_ptr<HookLog> log) : Name(std::move(name)), Log(std::move(log))
    {
    }

    /// Appends "Name:entry" to the log; tests use it to mark their own steps among the hooks.
    void Record(const std::string& entry) const
    {
        if (Log)
            Log->push_back(Name + ":" + entry);
    }

    std::string Name;
    std::shared_ptr<HookLog> Log;
    /// Also record "enable" and "disable"; off by default to keep expected sequences short.
    bool RecordEnableAndDisable = false;

    /// Actions run inside the hook of the same name, after it is recorded.
    std::function<void(HookRecorder&)> WhenCreated;
    std::function<void(HookRecorder&)> WhenFirstFrame;
    std::function<void(HookRecorder&)> WhenFrame;
    std::function<void(HookRecorder&)> WhenFixedStep;
    std::function<void(HookRecorder&)> WhenRemoved;

protected:
    void OnCreate() override { Hook("create", WhenCreated); }
    void OnFirstFrame() override { Hook("first", WhenFirstFrame); }
    void OnFrame() override { Hook("frame", WhenFrame); }
    void OnFixedStep() override { Hook("fixed", WhenFixedStep); }
    void OnAppPause(bool paused) override { Record(paused ? "pause" : "resume"); }
    void OnEnable() override
    {
        if (RecordEnableAndDisable)
            Record("enable");
    }
    void OnDisable() override
    {
        if (RecordEnableAndDisable)
            Record("disable");
    }
    void OnRemove() override { Hook("remove", WhenRemoved); }

private:
    void Hook(const char* hook, const std::function<void(HookRecorder&)>& action)
    {
        Record(hook);
        if (action)
            action(*this);
    }
};

} // namespace support
