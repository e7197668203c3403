#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/input/InputState.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Assets.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct Contact;
struct TriggerEntry;

/// Where the engine keeps and finds things.
struct EngineConfig
{
    /// Folder of the persisted store (see ResolveDataDirectory).
    std::filesystem::path dataDirectory;
    /// Folder of the shipped data files.
    std::filesystem::path assetsRoot;
    std::uint64_t randomSeed = 1;
    /// Fixed steps allowed in one frame; the rest of a long frame's time is dropped.
    int maxFixedStepsPerFrame = 8;
};

/// Creates the objects of a scene each time it is loaded, as a scene file would.
using SceneBuilder = std::function<void(Engine&)>;

/// The engine: owns the scenes and their objects, runs the frame loop, and holds the services that
/// components reach through GetEngine(). Main thread only, apart from MainThreadQueue::Post.
class Engine
{
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame of the given real duration (see docs/architecture.md for the order).
    void RunFrame(double realSeconds);

    Time& GetTime() { return m_Time; }
    const Time& GetTime() const { return m_Time; }
    InputState& Input() { return m_Input; }
    PlayerPrefs& Prefs() { return m_Prefs; }
    const Assets& GetAssets() const { return m_Assets; }
    Random& GetRandom() { return m_Random; }
    MainThreadQueue& MainThread() { return m_MainThread; }
    const EngineConfig& Config() const { return m_Config; }

    /// The physics server stepped after each fixed step; a PhysicsWorld by default.
    void SetPhysics(std::unique_ptr<PhysicsBackend> physics);
    PhysicsBackend* Physics() const { return m_Physics.get(); }

    /// The audio server that audio sources play through; nullptr puts back the silent NullAudioBackend
    /// there is by default. Set it before any audio source is created: sources made on the old one fall
    /// silent.
    void SetAudio(std::unique_ptr<AudioBackend> audio);
    AudioBackend& Audio() { return *m_Audio; }

    /// The UI rectangles of the current frame, filled by the UI pass and read by the renderer.
    UiDrawList& Ui() { return m_Ui; }
    const UiDrawList& Ui() const { return m_Ui; }

    // Objects

    /// A new root object in the scene being built, or else the active scene.
    GameObject& CreateObject(std::string name);
    /// A root that is never active and goes with its scene; copy it with Instantiate.
    GameObject& CreateTemplate(std::string name);
    /// Copies an object with its children and components (fields copied) under a parent (nullptr: a
    /// root of the active scene), keeping the source's local placement. The copy's creation hooks run
    /// when it is active.
    GameObject& Instantiate(const GameObject& source, GameObject* parent);
    /// Removes the object and its children at the end of this frame.
    void Remove(GameObject& object);
    /// Removes the object after the given seconds of game time.
    void Remove(GameObject& object, double delaySeconds);
    /// Moves a root object (or the root of its hierarchy) out of its scene so it survives scene loads.
    void KeepAcrossLoads(GameObject& object);
    /// The first object active in the hierarchy with that name, searching every loaded scene.
    GameObject* Find(std::string_view name);
    /// The first component of a type on an object active in the hierarchy and not pending removal, in
    /// creation order; components of templates and inactive objects are not found.
    template <class T> T* FindComponent() const;
    /// Appends every component of a type on an object active in the hierarchy and not pending removal, in
    /// creation order (templates and inactive objects left out); for backends that read a kind each frame.
    template <class T> void FindComponents(std::vector<T*>& found) const;

    // Scenes

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    /// Starts loading a registered scene that will replace every loaded scene (not the survivors).
    /// The load activates at the start of a later frame. Unknown indices log an error and return nullptr.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    /// The active scene, or nullptr before the first load.
    const Scene* ActiveScene() const { return m_ActiveScene.get(); }
    /// Build index of the active scene, -1 before the first load.
    int ActiveSceneIndex() const;
    /// Raised after each load's objects exist and ran their creation hooks, before their first frame.
    Event<const Scene&, SceneLoadMode>& SceneLoaded() { return m_SceneLoaded; }

    // Routines and the app

    /// Starts a routine owned by any object (a component or a scene object); it ends with its owner.
    void StartRoutine(const Object& owner, Routine routine);
    /// Number of routines still waiting.
    std::size_t RoutineCount() const { return m_Routines.size(); }
    /// Tells every active component that the app went to the background or came back.
    void SetAppPaused(bool paused);
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

    /// Delivers a physics contact or trigger entry to the created components of an object.
    void SendContact(GameObject& target, const Contact& contact);
    void SendTriggerEnter(GameObject& target, const TriggerEntry& entry);

private:
    friend class Component;
    friend class GameObject;

    struct RegisteredScene
    {
        std::string name;
        SceneBuilder builder;
    };
    struct TimedRemoval
    {
        Ref<GameObject> object;
        double gameTime;
    };
    struct RunningRoutine
    {
        Handle owner;
        Routine routine;
        std::uint64_t suspendedFrame = 0;
        std::uint64_t suspendedTick = 0;
        double wakeTime = 0.0;
        bool finished = false;
    };

    // Lifecycle of components (EngineObjects.cpp)
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void CreateComponent(Component& component);
    void RefreshLive(Component& component);
    void BeginCreationBatch() { ++m_CreationDepth; }
    void EndCreationBatch();
    std::unique_ptr<GameObject> CloneHierarchy(const GameObject& source);
    void RunRemovalHooks(GameObject& object);
    void RunSceneRemovalHooks(Scene& scene);
    void DestroyObjectNow(GameObject& object);
    void FlushRemovals();
    void CompactRegistry();
    Scene& TargetScene();

    // Frame phases (Engine.cpp)
    void ActivatePendingLoad();
    void RunFirstFrameHooks();
    void RunFixedSteps();
    template <class Hook> void WalkLiveComponents(Hook hook);
    void RunUiPass();
    void RunEndOfFrame();

    // Frame times add up in binary fractions; a wait of 0.25 s at 60 frames a second must end on frame 15.
    static constexpr double kTimeSlack = 1e-9;

    // Routines (EngineRoutines.cpp)
    void SuspendRoutine(RunningRoutine& entry);
    bool IsRoutineDue(const RunningRoutine& entry, RoutineWait::Kind phase) const;
    void ResumeRoutines(RoutineWait::Kind phase);

    EngineConfig m_Config;
    Time m_Time;
    InputState m_Input;
    PlayerPrefs m_Prefs;
    Assets m_Assets;
    Random m_Random;
    MainThreadQueue m_MainThread;
    std::unique_ptr<PhysicsBackend> m_Physics;
    // Declared before the scenes so that audio sources can release their backend sources while going.
    std::unique_ptr<AudioBackend> m_Audio;
    UiDrawList m_Ui;

    std::map<int, RegisteredScene> m_SceneRegistry;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_PendingLoads;
    std::unique_ptr<Scene> m_Survivors;
    std::unique_ptr<Scene> m_ActiveScene;
    Scene* m_SceneBeingBuilt = nullptr;
    Event<const Scene&, SceneLoadMode> m_SceneLoaded;

    // Every component in creation order; destroyed ones leave nullptr until the end of the frame.
    std::vector<Component*> m_Registry;
    std::vector<Ref<Component>> m_PendingFirstFrame;
    std::vector<Ref<Component>> m_DeferredCreation;
    int m_CreationDepth = 0;
    std::vector<Ref<GameObject>> m_PendingRemovals;
    std::vector<Ref<Component>> m_PendingComponentRemovals;
    std::vector<TimedRemoval> m_TimedRemovals;

    std::vector<RunningRoutine> m_Routines;
    std::uint64_t m_RoutineTick = 0;
    bool m_QuitRequested = false;
};

template <class T> T* Engine::FindComponent() const
{
    for (Component* component : m_Registry)
        if (auto* match = dynamic_cast<T*>(component);
            match && !component->IsPendingRemoval() && component->Owner().ActiveInHierarchy())
            return match;
    return nullptr;
}

template <class T> void Engine::FindComponents(std::vector<T*>& found) const
{
    for (Component* component : m_Registry)
        if (auto* match = dynamic_cast<T*>(component);
            match && !component->IsPendingRemoval() && component->Owner().ActiveInHierarchy())
            found.push_back(match);
}

} // namespace engine
