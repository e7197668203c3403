#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputState.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Assets.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/PictureLibrary.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Canvas;
class UiPass;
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
    /// Fixed steps allowed in one frame. A longer frame advances game time only by this many steps: the
    /// rest of its time is dropped, and real time alone keeps the frame's whole duration.
    int maxFixedStepsPerFrame = 8;
    /// Folder of the rasterised pictures (see PictureLibrary) and the density this screen gets.
    std::filesystem::path picturesRoot{};
    int pictureDensity = 1;
};

/// The engine: runs the frame loop over its scene tree (the scenes and their objects) and its routine
/// scheduler, and holds the services that components reach through GetEngine(). Main thread only, apart
/// from MainThreadQueue::Post.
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
    const PictureLibrary& Pictures() const { return m_Pictures; }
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
    /// Whether a press at this screen position lands on a live button, by the last frame's UI: a press
    /// that begins this frame reaches the fixed steps before this frame's UI pass.
    bool IsButtonAt(Vec2 position) const;
    const UiDrawList& Ui() const { return m_Ui; }

    /// The loaded scenes and their objects; the operations below forward to it.
    SceneTree& Scenes() { return m_Scenes; }
    const SceneTree& Scenes() const { return m_Scenes; }
    /// The running routines.
    RoutineScheduler& Routines() { return m_Routines; }

    // Objects

    /// A new root object in the scene being built, or else the active scene.
    GameObject& CreateObject(std::string name) { return m_Scenes.CreateObject(std::move(name)); }
    /// A root that is never active and goes with its scene; copy it with Instantiate.
    GameObject& CreateTemplate(std::string name) { return m_Scenes.CreateTemplate(std::move(name)); }
    /// Copies an object with its children and components (fields copied) under a parent (nullptr: a
    /// root of the active scene), keeping the source's local placement. The copy's creation hooks run
    /// when it is active.
    GameObject& Instantiate(const GameObject& source, GameObject* parent)
    {
        return m_Scenes.Instantiate(source, parent);
    }
    /// For a template that recycles its copies (GameObject::SetCopiesRecycled): makes that many copies now,
    /// kept out of the scene until Instantiate asks for them, so that the copying costs its allocations
    /// here (while the scene loads) rather than in play. They go with the next scene load.
    void KeepCopies(const GameObject& source, std::size_t count) { m_Scenes.KeepCopies(source, count); }
    /// Removes the object and its children at the end of this frame.
    void Remove(GameObject& object) { m_Scenes.Remove(object); }
    /// Removes the object after the given seconds of game time.
    void Remove(GameObject& object, double delaySeconds) { m_Scenes.Remove(object, delaySeconds); }
    /// Moves a root object (or the root of its hierarchy) out of its scene so it survives scene loads.
    void KeepAcrossLoads(GameObject& object) { m_Scenes.KeepAcrossLoads(object); }
    /// The first object active in the hierarchy with that name, searching every loaded scene.
    GameObject* Find(std::string_view name) { return m_Scenes.Find(name); }
    /// The first component of a type on an object active in the hierarchy and not pending removal, in
    /// creation order; components of templates and inactive objects are not found.
    template <class T> T* FindComponent() const { return m_Scenes.FindComponent<T>(); }
    /// Appends every component of a type on an object active in the hierarchy and not pending removal, in
    /// creation order (templates and inactive objects left out); for backends that read a kind each frame.
    template <class T> void FindComponents(std::vector<T*>& found) const { m_Scenes.FindComponents(found); }

    // Scenes

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder)
    {
        m_Scenes.RegisterScene(buildIndex, std::move(name), std::move(builder));
    }
    /// Starts loading a registered scene that will replace every loaded scene (not the survivors).
    /// The load activates at the start of a later frame. Unknown indices log an error and return nullptr.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex)
    {
        return m_Scenes.LoadSceneAsync(buildIndex);
    }
    /// The active scene, or nullptr before the first load.
    const Scene* ActiveScene() const { return m_Scenes.ActiveScene(); }
    /// Build index of the active scene, -1 before the first load.
    int ActiveSceneIndex() const { return m_Scenes.ActiveSceneIndex(); }
    /// Raised after each load's objects exist and ran their creation hooks, before their first frame.
    Event<const Scene&, SceneLoadMode>& SceneLoaded() { return m_Scenes.SceneLoaded(); }
    /// Raised when a load activates, before the old scene goes and the new one (of this build index) is
    /// built: state that the new scene's builder and creation hooks read is settled here.
    Event<int>& SceneActivating() { return m_Scenes.SceneActivating(); }

    // Routines and the app

    /// Starts a routine owned by any object (a component or a scene object); it ends with its owner.
    void StartRoutine(const Object& owner, Routine routine) { m_Routines.Start(owner, std::move(routine)); }
    /// Number of routines still waiting.
    std::size_t RoutineCount() const { return m_Routines.Count(); }
    /// Tells every active component that the app went to the background or came back.
    void SetAppPaused(bool paused) { m_Scenes.SetAppPaused(paused); }
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

    /// Delivers a physics contact or trigger entry to the created components of an object.
    void SendContact(GameObject& target, const Contact& contact) { m_Scenes.SendContact(target, contact); }
    void SendTriggerEnter(GameObject& target, const TriggerEntry& entry)
    {
        m_Scenes.SendTriggerEnter(target, entry);
    }

private:
    // Frame phases
    void RunFixedSteps();
    void RunUiPass();
    void RunEndOfFrame();

    EngineConfig m_Config;
    Time m_Time;
    InputState m_Input;
    PlayerPrefs m_Prefs;
    Assets m_Assets;
    PictureLibrary m_Pictures;
    Random m_Random;
    MainThreadQueue m_MainThread;
    std::unique_ptr<PhysicsBackend> m_Physics;
    // Declared before the scenes so that audio sources can release their backend sources while going.
    std::unique_ptr<AudioBackend> m_Audio;
    UiDrawList m_Ui;
    // Kept across frames, as the canvas list is, so that the UI pass allocates nothing in steady state.
    std::unique_ptr<UiPass> m_UiPass;
    std::vector<Canvas*> m_Canvases;
    bool m_QuitRequested = false;
    // Frames do not nest: a hook that ran one would run every phase again under the current one.
    bool m_InFrame = false;
    RoutineScheduler m_Routines{m_Time};
    // What the modules below the engine reach through their objects; kept current by SetPhysics and SetAudio.
    EngineServices m_Services;
    // Last, so that objects go first, while every service their removal hooks may call still exists.
    SceneTree m_Scenes{m_Services, m_Time};
};

} // namespace engine
