// The frame loop. The order of the phases is the contract that the game relies on; docs/architecture.md
// states it and tests/engine/core/FrameOrderTest.cpp pins it.
#include "engine/runtime/Engine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPass.h"

#include <algorithm>
#include <cassert>

namespace engine
{

Engine::Engine(EngineConfig config)
    : m_Config(std::move(config)), m_Prefs(m_Config.dataDirectory / "prefs.json"),
      m_Assets(m_Config.assetsRoot), m_Pictures(m_Config.picturesRoot, m_Config.pictureDensity),
      m_Random(m_Config.randomSeed), m_Physics(std::make_unique<PhysicsWorld>()),
      m_Audio(std::make_unique<NullAudioBackend>()), m_UiPass(std::make_unique<UiPass>(m_Input, m_Ui)),
      m_Services{this, &m_Scenes, &m_Routines, &m_Time, &m_Random, &m_Input, m_Physics.get(), m_Audio.get()}
{
}

Engine::~Engine()
{
    // Routines first: their frames may refer to objects. The scene tree, destroyed next, runs every
    // object's removal hooks.
    m_Routines.Clear();
}

void Engine::SetPhysics(std::unique_ptr<PhysicsBackend> physics)
{
    m_Physics = std::move(physics);
    m_Services.physics = m_Physics.get();
}

void Engine::SetAudio(std::unique_ptr<AudioBackend> audio)
{
    m_Audio = audio ? std::move(audio) : std::make_unique<NullAudioBackend>();
    m_Services.audio = m_Audio.get();
}

void Engine::RunFrame(double realSeconds)
{
    assert(!m_InFrame && "a frame was run from inside a frame");
    m_InFrame = true;
    const double maxGameSeconds =
        std::max(0, m_Config.maxFixedStepsPerFrame) * static_cast<double>(m_Time.FixedDeltaTime());
    m_Time.BeginFrame(realSeconds, maxGameSeconds);
    m_MainThread.Drain();
    m_Scenes.ActivatePendingLoad();
    m_Scenes.RunFirstFrameHooks();
    RunFixedSteps();
    m_Scenes.RunFrameHooks();
    m_Routines.Resume(RoutineWait::Kind::NextFrame);
    RunUiPass();
    RunEndOfFrame();
    m_InFrame = false;
}

void Engine::RunFixedSteps()
{
    if (m_Time.m_TimeScale <= 0.0f)
        return;
    const double step = m_Time.m_FixedDeltaTime;
    // A little slack so that frames that are exact multiples of the step do not lose one to rounding.
    constexpr double kSlack = 1e-7;
    m_Time.m_FixedAccumulator += m_Time.m_DeltaTime;
    int steps = 0;
    while (m_Time.m_FixedAccumulator + kSlack >= step)
    {
        if (steps == m_Config.maxFixedStepsPerFrame)
        {
            m_Time.m_FixedAccumulator = 0.0;
            break;
        }
        m_Time.m_FixedAccumulator -= step;
        ++steps;
        m_Time.m_InFixedStep = true;
        m_Scenes.RunFixedStepHooks();
        if (m_Physics)
        {
            m_Physics->Step(m_Time.m_FixedDeltaTime);
            m_Physics->DeliverContacts();
        }
        m_Routines.Resume(RoutineWait::Kind::NextFixedStep);
        m_Time.m_InFixedStep = false;
    }
}

// After the frame steps and routines, so it draws what they left, and before the end of the frame, while
// this frame's input is still there for the buttons.
bool Engine::IsButtonAt(Vec2 position) const
{
    return m_UiPass->IsButtonAt(position);
}

void Engine::RunUiPass()
{
    m_Canvases.clear();
    m_Scenes.FindComponents(m_Canvases);
    std::erase_if(m_Canvases, [](const Canvas* canvas) { return !canvas->Enabled(); });
    m_UiPass->Run(m_Canvases);
}

void Engine::RunEndOfFrame()
{
    m_Routines.Resume(RoutineWait::Kind::EndOfFrame);
    m_Scenes.FlushRemovals();
    m_Pictures.ReleaseUnused();
    m_Input.BeginFrame();
}

} // namespace engine
