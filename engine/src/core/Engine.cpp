// The frame loop and scene loading. The order of the phases is the contract that the game relies on;
// docs/architecture.md states it and tests/engine/FrameOrderTest.cpp pins it.
#include "engine/core/Engine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Log.h"

#include <cassert>

namespace engine
{
namespace
{
// Receivers may add or remove components while being told; walk what was there when the call began.
std::vector<Ref<Component>> SnapshotComponents(const GameObject& target)
{
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(target.Components().size());
    for (const auto& component : target.Components())
        snapshot.emplace_back(component.get());
    return snapshot;
}
} // namespace

Engine::Engine(EngineConfig config)
    : m_Config(std::move(config)), m_Prefs(m_Config.dataDirectory / "prefs.json"),
      m_Assets(m_Config.assetsRoot), m_Random(m_Config.randomSeed),
      m_Physics(std::make_unique<PhysicsWorld>()), m_Audio(std::make_unique<NullAudioBackend>())
{
}

Engine::~Engine()
{
    // Routines first: their frames may refer to objects. Then every object, with its removal hooks, while
    // the services they may call (physics among them) still exist.
    m_Routines.clear();
    for (Scene* scene : {m_ActiveScene.get(), m_Survivors.get()})
        if (scene)
            RunSceneRemovalHooks(*scene);
    m_ActiveScene.reset();
    m_Survivors.reset();
}

void Engine::SetPhysics(std::unique_ptr<PhysicsBackend> physics)
{
    m_Physics = std::move(physics);
}

void Engine::SetAudio(std::unique_ptr<AudioBackend> audio)
{
    m_Audio = audio ? std::move(audio) : std::make_unique<NullAudioBackend>();
}

void Engine::RunFrame(double realSeconds)
{
    m_Time.m_FrameCount += 1;
    m_Time.m_UnscaledDeltaTime = static_cast<float>(realSeconds);
    m_Time.m_DeltaTime = static_cast<float>(realSeconds * m_Time.m_TimeScale);
    m_Time.m_RealTime += realSeconds;
    // Summed in double like real time: adding the float delta would drift, so that five 0.02 s frames fall
    // short of a 0.1 s wait.
    m_Time.m_GameTime += realSeconds * m_Time.m_TimeScale;

    m_MainThread.Drain();
    ActivatePendingLoad();
    RunFirstFrameHooks();
    RunFixedSteps();
    WalkLiveComponents([](Component& component) { component.OnFrame(); });
    ResumeRoutines(RoutineWait::Kind::NextFrame);
    RunUiPass();
    RunEndOfFrame();
}

template <class Hook> void Engine::WalkLiveComponents(Hook hook)
{
    // Components created during the walk are appended past its end and wait for the next walk.
    const std::size_t count = m_Registry.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = m_Registry[i];
        if (component && component->m_Started && component->IsActiveAndEnabled())
            hook(*component);
    }
}

void Engine::RunFirstFrameHooks()
{
    while (!m_PendingFirstFrame.empty())
    {
        std::vector<Ref<Component>> due = std::move(m_PendingFirstFrame);
        m_PendingFirstFrame.clear();
        for (const auto& ref : due)
        {
            Component* component = ref.Get();
            if (!component)
                continue;
            component->m_StartQueued = false;
            if (component->m_Started || !component->IsActiveAndEnabled())
                continue;
            component->m_Started = true;
            component->OnFirstFrame();
        }
    }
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
        WalkLiveComponents([](Component& component) { component.OnFixedStep(); });
        if (m_Physics)
        {
            m_Physics->Step(m_Time.m_FixedDeltaTime);
            m_Physics->DeliverContacts();
        }
        ResumeRoutines(RoutineWait::Kind::NextFixedStep);
        m_Time.m_InFixedStep = false;
    }
}

void Engine::RunEndOfFrame()
{
    ResumeRoutines(RoutineWait::Kind::EndOfFrame);
    std::erase_if(m_TimedRemovals,
                  [&](const TimedRemoval& timed)
                  {
                      GameObject* object = timed.object.Get();
                      if (!object)
                          return true;
                      if (m_Time.m_GameTime + kTimeSlack < timed.gameTime)
                          return false;
                      Remove(*object);
                      return true;
                  });
    FlushRemovals();
    CompactRegistry();
    m_Input.BeginFrame();
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder)
{
    m_SceneRegistry[buildIndex] = {std::move(name), std::move(builder)};
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(int buildIndex)
{
    if (!m_SceneRegistry.contains(buildIndex))
    {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(buildIndex);
    m_PendingLoads.push_back(operation);
    return operation;
}

int Engine::ActiveSceneIndex() const
{
    return m_ActiveScene ? m_ActiveScene->BuildIndex() : -1;
}

void Engine::ActivatePendingLoad()
{
    if (m_PendingLoads.empty())
        return;
    std::shared_ptr<SceneLoadOperation> operation = m_PendingLoads.front();
    operation->MarkLoaded();
    if (!operation->AllowActivation())
        return;
    m_PendingLoads.erase(m_PendingLoads.begin());

    if (m_ActiveScene)
    {
        RunSceneRemovalHooks(*m_ActiveScene);
        m_ActiveScene.reset();
    }

    const RegisteredScene& registered = m_SceneRegistry.at(operation->BuildIndex());
    m_ActiveScene = std::make_unique<Scene>(operation->BuildIndex(), registered.name);
    m_SceneBeingBuilt = m_ActiveScene.get();
    BeginCreationBatch();
    registered.builder(*this);
    m_SceneBeingBuilt = nullptr;
    EndCreationBatch();

    m_SceneLoaded.Invoke(*m_ActiveScene, SceneLoadMode::Single);
    operation->Complete();
}

void Engine::SetAppPaused(bool paused)
{
    const std::size_t count = m_Registry.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = m_Registry[i];
        if (component && component->m_Created && !component->IsPendingRemoval() &&
            component->Owner().ActiveInHierarchy())
            component->OnAppPause(paused);
    }
}

void Engine::SendContact(GameObject& target, const Contact& contact)
{
    for (const auto& ref : SnapshotComponents(target))
        if (Component* component = ref.Get();
            component && component->m_Created && !component->IsPendingRemoval())
            component->OnContact(contact);
}

void Engine::SendTriggerEnter(GameObject& target, const TriggerEntry& entry)
{
    for (const auto& ref : SnapshotComponents(target))
        if (Component* component = ref.Get();
            component && component->m_Created && !component->IsPendingRemoval())
            component->OnTriggerEnter(entry);
}

} // namespace engine
