#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;
class Engine;
class Time;
struct Contact;
struct TriggerEntry;

/// Creates the objects of a scene each time it is loaded, as a scene file would.
using SceneBuilder = std::function<void(Engine&)>;

/// The loaded scenes and their objects: creation, first frames, walks over the live components, removal
/// at the end of the frame, the objects that survive loads, and scene loads. Objects and components
/// report their changes here; the engine runs the phases in its frame order.
class SceneTree
{
public:
    /// Objects are made with `services`, builders get their engine, and timed removals read the game time
    /// of `time`; both must outlive the tree.
    SceneTree(EngineServices& services, const Time& time);
    /// Runs the removal hooks of every object, then destroys them.
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // Objects

    /// A new root object in the scene being built, or else the active scene.
    GameObject& CreateObject(std::string name);
    /// A root that is never active and goes with its scene; copy it with Instantiate.
    GameObject& CreateTemplate(std::string name);
    /// Copies an object with its children and components under a parent (nullptr: a root of the active
    /// scene); see Engine::Instantiate.
    GameObject& Instantiate(const GameObject& source, GameObject* parent);
    /// Makes copies of a template that recycles its copies ahead of need, kept for the next Instantiate
    /// calls; see Engine::KeepCopies.
    void KeepCopies(const GameObject& source, std::size_t count);
    /// Removes the object and its children at the end of this frame.
    void Remove(GameObject& object);
    /// Removes the object after the given seconds of game time.
    void Remove(GameObject& object, double delaySeconds);
    /// Removes a component at the end of this frame; Component::RemoveSelf is the way in, since a
    /// component only removes itself.
    void Remove(Component& component);
    /// Moves a root object (or the root of its hierarchy) out of its scene so it survives scene loads.
    void KeepAcrossLoads(GameObject& object);
    /// The first object active in the hierarchy with that name, survivors first, then the active scene.
    GameObject* Find(std::string_view name);
    /// The first component of a type on an object active in the hierarchy and not pending removal.
    template <class T> T* FindComponent() const;
    /// Appends every such component of a type, in creation order.
    template <class T> void FindComponents(std::vector<T*>& found) const;

    // Scenes

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    /// Starts loading a registered scene (see Engine::LoadSceneAsync); nullptr for unknown indices.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    const Scene* ActiveScene() const { return m_ActiveScene.get(); }
    /// Build index of the active scene, -1 before the first load.
    int ActiveSceneIndex() const;
    Event<const Scene&, SceneLoadMode>& SceneLoaded() { return m_SceneLoaded; }
    Event<int>& SceneActivating() { return m_SceneActivating; }

    // Frame phases, in the engine's order

    /// Replaces the loaded scenes by the first pending load, once its activation is allowed.
    void ActivatePendingLoad();
    /// First-frame hooks of every component that became live since the last call.
    void RunFirstFrameHooks();
    void RunFixedStepHooks();
    void RunFrameHooks();
    /// Removes what is due at the end of the frame: timed removals whose time has come join the deferred
    /// ones in request order; removed components get their removal hook before removed objects.
    void FlushRemovals();

    // Deliveries to the created components of an object, disabled ones included

    void SetAppPaused(bool paused);
    void SendContact(GameObject& target, const Contact& contact);
    void SendTriggerEnter(GameObject& target, const TriggerEntry& entry);

    // Reports from objects and components

    /// A component was attached to an object; created at once when the object is active.
    void ReportAttached(Component& component);
    /// A component is being destroyed with its object.
    void ReportDestroyed(Component& component);
    /// A component was enabled or disabled.
    void ReportEnabledChanged(Component& component);
    /// An object became active in the hierarchy, or stopped being so.
    void ReportActivated(GameObject& object);
    void ReportDeactivated(GameObject& object);

private:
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
    // A removed copy kept to be made again from the object it was copied from.
    struct RecycledCopy
    {
        Handle source;
        std::unique_ptr<GameObject> copy;
    };

    template <class Hook> void WalkLiveComponents(Hook hook);
    void CreateComponent(Component& component);
    void RefreshLive(Component& component);
    void BeginCreationBatch() { ++m_CreationDepth; }
    void EndCreationBatch();
    std::unique_ptr<GameObject> CloneHierarchy(const GameObject& source);
    static bool SameShape(const GameObject& copy, const GameObject& source);
    std::unique_ptr<GameObject> TakeRecycledCopy(const GameObject& source);
    void Reassemble(GameObject& copy, const GameObject& source);
    void Retire(GameObject& object);
    void KeepOrFree(std::unique_ptr<GameObject> removed);
    void RunRemovalHooks(GameObject& object);
    void RunSceneRemovalHooks(Scene& scene);
    void DestroyObjectNow(GameObject& object);
    void QueueDueTimedRemovals();
    void CompactRegistry();
    Scene& TargetScene();

    EngineServices& m_Services;
    const Time& m_Time;

    std::map<int, RegisteredScene> m_SceneRegistry;
    std::vector<std::shared_ptr<SceneLoadOperation>> m_PendingLoads;
    Event<const Scene&, SceneLoadMode> m_SceneLoaded;
    Event<int> m_SceneActivating;

    // Every component in creation order; destroyed ones leave nullptr until the end of the frame. Declared
    // before the scenes, whose objects report their components' destruction to it.
    std::vector<Component*> m_Registry;
    std::vector<Ref<Component>> m_PendingFirstFrame;
    std::vector<Ref<Component>> m_DeferredCreation;
    int m_CreationDepth = 0;
    std::vector<Ref<GameObject>> m_PendingRemovals;
    std::vector<Ref<Component>> m_PendingComponentRemovals;
    std::vector<TimedRemoval> m_TimedRemovals;
    std::vector<RecycledCopy> m_Recycled;
    // Working lists of the walks above, kept so that placing and removing copies allocates nothing once
    // they have grown. The collected components are a stack: a nested walk appends past its caller's and
    // takes its own away when done.
    std::vector<Ref<Component>> m_Collected;
    std::vector<GameObject*> m_Unmarked;
    std::vector<Ref<Component>> m_FirstFrameDue;
    std::vector<Ref<Component>> m_CreationDue;
    std::vector<Ref<GameObject>> m_RemovalsDue;
    std::vector<Ref<Component>> m_ComponentRemovalsDue;

    std::unique_ptr<Scene> m_Survivors;
    std::unique_ptr<Scene> m_ActiveScene;
    Scene* m_SceneBeingBuilt = nullptr;
};

template <class T> T* SceneTree::FindComponent() const
{
    for (Component* component : m_Registry)
        if (auto* match = dynamic_cast<T*>(component);
            match && !component->IsPendingRemoval() && component->Owner().ActiveInHierarchy())
            return match;
    return nullptr;
}

template <class T> void SceneTree::FindComponents(std::vector<T*>& found) const
{
    for (Component* component : m_Registry)
        if (auto* match = dynamic_cast<T*>(component);
            match && !component->IsPendingRemoval() && component->Owner().ActiveInHierarchy())
            found.push_back(match);
}

} // namespace engine
