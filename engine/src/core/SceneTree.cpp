// Object and component lifecycle: creation hooks, activation, walks, copies, deferred removal and scene
// loads. The order of these steps is part of the frame's contract (docs/architecture.md).
#include "engine/core/SceneTree.h"

#include "engine/core/Component.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

namespace engine
{
namespace
{
// The registry index of a component that a kept copy holds: it is in no walk until made again.
constexpr std::size_t kNotRegistered = static_cast<std::size_t>(-1);

void CollectComponents(GameObject& object, std::vector<Ref<Component>>& out)
{
    for (const auto& component : object.Components())
        out.emplace_back(component.get());
    for (const auto& child : object.Children())
        CollectComponents(*child, out);
}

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

SceneTree::SceneTree(EngineServices& services, const Time& time) : m_Services(services), m_Time(time) {}

SceneTree::~SceneTree()
{
    m_Recycled.clear();
    for (Scene* scene : {m_ActiveScene.get(), m_Survivors.get()})
        if (scene)
            RunSceneRemovalHooks(*scene);
    m_ActiveScene.reset();
    m_Survivors.reset();
}

void SceneTree::ReportAttached(Component& component)
{
    component.m_RegistryIndex = m_Registry.size();
    m_Registry.push_back(&component);
    if (component.Owner().ActiveInHierarchy())
        CreateComponent(component);
}

void SceneTree::ReportDestroyed(Component& component)
{
    if (component.m_RegistryIndex == kNotRegistered)
        return;
    assert(component.m_RegistryIndex < m_Registry.size() &&
           m_Registry[component.m_RegistryIndex] == &component && "component registry out of step");
    m_Registry[component.m_RegistryIndex] = nullptr;
}

void SceneTree::ReportEnabledChanged(Component& component)
{
    RefreshLive(component);
}

void SceneTree::CreateComponent(Component& component)
{
    if (component.m_Created || component.IsPendingRemoval())
        return;
    if (m_CreationDepth > 0)
    {
        m_DeferredCreation.emplace_back(&component);
        return;
    }
    component.m_Created = true;
    component.OnCreate();
    RefreshLive(component);
}

void SceneTree::RefreshLive(Component& component)
{
    const bool shouldBeLive = component.m_Created && component.IsActiveAndEnabled();
    if (shouldBeLive == component.m_IsLive)
        return;
    component.m_IsLive = shouldBeLive;
    if (!shouldBeLive)
    {
        component.OnDisable();
        return;
    }
    component.OnEnable();
    if (!component.m_Started && !component.m_StartQueued)
    {
        component.m_StartQueued = true;
        m_PendingFirstFrame.emplace_back(&component);
    }
}

void SceneTree::ReportActivated(GameObject& object)
{
    const std::size_t begin = m_Collected.size();
    CollectComponents(object, m_Collected);
    const std::size_t end = m_Collected.size();
    for (std::size_t i = begin; i < end; ++i)
    {
        Component* component = m_Collected[i].Get();
        if (!component || !component->Owner().ActiveInHierarchy())
            continue;
        if (component->m_Created)
            RefreshLive(*component);
        else
            CreateComponent(*component);
    }
    m_Collected.resize(begin);
}

void SceneTree::ReportDeactivated(GameObject& object)
{
    const std::size_t begin = m_Collected.size();
    CollectComponents(object, m_Collected);
    const std::size_t end = m_Collected.size();
    for (std::size_t i = begin; i < end; ++i)
        if (Component* component = m_Collected[i].Get())
            RefreshLive(*component);
    m_Collected.resize(begin);
}

void SceneTree::EndCreationBatch()
{
    assert(m_CreationDepth > 0 && "creation batch ended twice");
    if (--m_CreationDepth > 0)
        return;
    // Creation hooks may make further objects; those are created at once since the batch is over (a
    // batch of theirs works past the end of this one's list and takes its part away when done).
    const std::size_t begin = m_CreationDue.size();
    m_CreationDue.insert(m_CreationDue.end(), m_DeferredCreation.begin(), m_DeferredCreation.end());
    m_DeferredCreation.clear();
    const std::size_t end = m_CreationDue.size();
    for (std::size_t i = begin; i < end; ++i)
        if (Component* component = m_CreationDue[i].Get();
            component && component->Owner().ActiveInHierarchy())
            CreateComponent(*component);
    m_CreationDue.resize(begin);
}

template <class Hook> void SceneTree::WalkLiveComponents(Hook hook)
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

void SceneTree::RunFirstFrameHooks()
{
    while (!m_PendingFirstFrame.empty())
    {
        std::vector<Ref<Component>>& due = m_FirstFrameDue;
        due.swap(m_PendingFirstFrame);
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
        due.clear();
    }
}

void SceneTree::RunFixedStepHooks()
{
    WalkLiveComponents([](Component& component) { component.OnFixedStep(); });
}

void SceneTree::RunFrameHooks()
{
    WalkLiveComponents([](Component& component) { component.OnFrame(); });
}

Scene& SceneTree::TargetScene()
{
    if (m_SceneBeingBuilt)
        return *m_SceneBeingBuilt;
    if (!m_ActiveScene)
        m_ActiveScene = std::make_unique<Scene>(-1, "Untitled");
    return *m_ActiveScene;
}

GameObject& SceneTree::CreateObject(std::string name)
{
    TargetScene().AdoptRoot(std::make_unique<GameObject>(m_Services, std::move(name)));
    return *TargetScene().Roots().back();
}

GameObject& SceneTree::CreateTemplate(std::string name)
{
    auto root = std::make_unique<GameObject>(m_Services, std::move(name));
    root->m_IsTemplate = true;
    TargetScene().AdoptRoot(std::move(root));
    return *TargetScene().Roots().back();
}

std::unique_ptr<GameObject> SceneTree::CloneHierarchy(const GameObject& source)
{
    auto copy = std::make_unique<GameObject>(m_Services, source.Name());
    copy->m_ActiveSelf = source.m_ActiveSelf;
    copy->m_Transform.CopyLocalFrom(source.m_Transform);
    for (const auto& component : source.m_Components)
        if (!component->m_PendingRemoval)
            copy->Attach(component->Clone());
    for (const auto& child : source.m_Children)
    {
        std::unique_ptr<GameObject> childCopy = CloneHierarchy(*child);
        childCopy->m_Parent = copy.get();
        copy->m_Children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& SceneTree::Instantiate(const GameObject& source, GameObject* parent)
{
    BeginCreationBatch();
    std::unique_ptr<GameObject> copy = source.m_RecyclesCopies ? TakeRecycledCopy(source) : nullptr;
    if (copy)
        Reassemble(*copy, source);
    else
        copy = CloneHierarchy(source);
    if (source.m_RecyclesCopies)
        copy->m_CopySource = source.GetHandle();
    GameObject& placed = *copy;
    if (parent)
    {
        copy->m_Parent = parent;
        parent->m_Children.push_back(std::move(copy));
    }
    else
    {
        TargetScene().AdoptRoot(std::move(copy));
    }
    if (placed.ActiveInHierarchy())
        ReportActivated(placed);
    EndCreationBatch();
    return placed;
}

void SceneTree::KeepCopies(const GameObject& source, std::size_t count)
{
    assert(source.m_RecyclesCopies && "copies kept ahead of a template that does not recycle them");
    for (std::size_t i = 0; i < count; ++i)
    {
        std::unique_ptr<GameObject> copy = CloneHierarchy(source);
        copy->m_CopySource = source.GetHandle();
        Retire(*copy);
        m_Recycled.push_back({source.GetHandle(), std::move(copy)});
    }
}

void SceneTree::Remove(GameObject& object)
{
    if (object.m_PendingRemoval)
        return;
    std::vector<GameObject*>& unmarked = m_Unmarked;
    unmarked.assign(1, &object);
    while (!unmarked.empty())
    {
        GameObject* next = unmarked.back();
        unmarked.pop_back();
        next->m_PendingRemoval = true;
        for (const auto& child : next->m_Children)
            unmarked.push_back(child.get());
    }
    m_PendingRemovals.emplace_back(&object);
    ReportDeactivated(object);
}

void SceneTree::Remove(GameObject& object, double delaySeconds)
{
    if (delaySeconds <= 0.0)
    {
        Remove(object);
        return;
    }
    m_TimedRemovals.push_back({Ref<GameObject>(object), m_Time.GameTime() + delaySeconds});
}

void SceneTree::Remove(Component& component)
{
    if (component.m_PendingRemoval)
        return;
    component.m_PendingRemoval = true;
    m_PendingComponentRemovals.emplace_back(&component);
    RefreshLive(component);
}

void SceneTree::KeepAcrossLoads(GameObject& object)
{
    GameObject* root = &object;
    while (root->m_Parent)
        root = root->m_Parent;
    if (!m_Survivors)
        m_Survivors = std::make_unique<Scene>(-1, "Survivors");
    if (root->m_Scene == m_Survivors.get())
        return;
    m_Survivors->AdoptRoot(root->m_Scene->ReleaseRoot(*root));
}

void SceneTree::RunRemovalHooks(GameObject& object)
{
    const std::size_t begin = m_Collected.size();
    CollectComponents(object, m_Collected);
    const std::size_t end = m_Collected.size();
    for (std::size_t i = begin; i < end; ++i)
    {
        Component* component = m_Collected[i].Get();
        if (!component)
            continue;
        if (component->m_IsLive)
        {
            component->m_IsLive = false;
            component->OnDisable();
        }
        if (component->m_Created)
        {
            component->m_Created = false;
            component->OnRemove();
        }
    }
    m_Collected.resize(begin);
}

void SceneTree::RunSceneRemovalHooks(Scene& scene)
{
    // Removal hooks may add roots to the scene that is going (debris made on removal); those go with it,
    // hooks and all. Walk snapshots, since the roots change under the hooks, until no pass adds any.
    std::size_t rootCount = 0;
    do
    {
        rootCount = scene.Roots().size();
        std::vector<Ref<GameObject>> roots;
        roots.reserve(rootCount);
        for (const auto& root : scene.Roots())
            roots.emplace_back(root.get());
        for (const auto& ref : roots)
            if (GameObject* root = ref.Get())
                RunRemovalHooks(*root);
    } while (scene.Roots().size() != rootCount);
}

void SceneTree::DestroyObjectNow(GameObject& object)
{
    if (object.m_Parent)
        KeepOrFree(object.m_Parent->DetachChild(object));
    else if (object.m_Scene)
        KeepOrFree(object.m_Scene->ReleaseRoot(object));
}

void SceneTree::KeepOrFree(std::unique_ptr<GameObject> removed)
{
    if (!removed)
        return;
    const auto* source = static_cast<const GameObject*>(detail::ResolveHandle(removed->m_CopySource));
    if (!source || !source->m_RecyclesCopies || !SameShape(*removed, *source))
        return;
    Retire(*removed);
    m_Recycled.push_back({source->GetHandle(), std::move(removed)});
}

bool SceneTree::SameShape(const GameObject& copy, const GameObject& source)
{
    if (copy.m_Components.size() != source.m_Components.size() ||
        copy.m_Children.size() != source.m_Children.size())
        return false;
    for (std::size_t i = 0; i < copy.m_Components.size(); ++i)
    {
        const Component& own = *copy.m_Components[i];
        const Component& original = *source.m_Components[i];
        if (typeid(own) != typeid(original) || original.m_PendingRemoval)
            return false;
    }
    for (std::size_t i = 0; i < copy.m_Children.size(); ++i)
        if (!SameShape(*copy.m_Children[i], *source.m_Children[i]))
            return false;
    return true;
}

void SceneTree::Retire(GameObject& object)
{
    // New handles: to the game the copy is gone, and what referred to it reads empty.
    object.RenewHandle();
    for (const auto& component : object.m_Components)
    {
        ReportDestroyed(*component);
        component->m_RegistryIndex = kNotRegistered;
        component->RenewHandle();
    }
    for (const auto& child : object.m_Children)
        Retire(*child);
}

std::unique_ptr<GameObject> SceneTree::TakeRecycledCopy(const GameObject& source)
{
    const auto kept =
        std::find_if(m_Recycled.begin(), m_Recycled.end(),
                     [&](const RecycledCopy& recycled) { return recycled.source == source.GetHandle(); });
    if (kept == m_Recycled.end())
        return nullptr;
    std::unique_ptr<GameObject> copy = std::move(kept->copy);
    *kept = std::move(m_Recycled.back());
    m_Recycled.pop_back();
    // The template may have changed since this copy was made of it.
    return SameShape(*copy, source) ? std::move(copy) : nullptr;
}

// What CloneHierarchy does, into a kept copy of the same shape: the same fields, flags and order of
// registration.
void SceneTree::Reassemble(GameObject& copy, const GameObject& source)
{
    copy.m_Name = source.m_Name;
    copy.m_ActiveSelf = source.m_ActiveSelf;
    copy.m_PendingRemoval = false;
    copy.m_Transform.CopyLocalFrom(source.m_Transform);
    for (std::size_t i = 0; i < copy.m_Components.size(); ++i)
    {
        Component& component = *copy.m_Components[i];
        component.RemakeFrom(*source.m_Components[i]);
        component.m_Owner = &copy;
        ReportAttached(component);
    }
    for (std::size_t i = 0; i < copy.m_Children.size(); ++i)
        Reassemble(*copy.m_Children[i], *source.m_Children[i]);
}

void SceneTree::QueueDueTimedRemovals()
{
    std::erase_if(m_TimedRemovals,
                  [&](const TimedRemoval& timed)
                  {
                      GameObject* object = timed.object.Get();
                      if (!object)
                          return true;
                      if (!m_Time.GameTimeReached(timed.gameTime))
                          return false;
                      Remove(*object);
                      return true;
                  });
}

void SceneTree::FlushRemovals()
{
    QueueDueTimedRemovals();
    while (!m_PendingRemovals.empty() || !m_PendingComponentRemovals.empty())
    {
        std::vector<Ref<Component>>& components = m_ComponentRemovalsDue;
        components.swap(m_PendingComponentRemovals);
        for (const auto& ref : components)
        {
            Component* component = ref.Get();
            if (!component)
                continue;
            if (component->m_Created)
            {
                component->m_Created = false;
                component->OnRemove();
            }
            ReportDestroyed(*component);
            auto& siblings = component->Owner().m_Components;
            std::erase_if(siblings, [&](const auto& owned) { return owned.get() == component; });
        }

        components.clear();

        std::vector<Ref<GameObject>>& objects = m_RemovalsDue;
        objects.swap(m_PendingRemovals);
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get())
                RunRemovalHooks(*object);
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get())
                DestroyObjectNow(*object);
        objects.clear();
    }
    CompactRegistry();
}

void SceneTree::CompactRegistry()
{
    std::erase(m_Registry, nullptr);
    for (std::size_t i = 0; i < m_Registry.size(); ++i)
        m_Registry[i]->m_RegistryIndex = i;
}

GameObject* SceneTree::Find(std::string_view name)
{
    auto search = [&](GameObject& object, auto&& self) -> GameObject*
    {
        if (object.Name() == name && object.ActiveInHierarchy() && !object.IsPendingRemoval())
            return &object;
        for (const auto& child : object.Children())
            if (GameObject* found = self(*child, self))
                return found;
        return nullptr;
    };
    for (Scene* scene : {m_Survivors.get(), m_ActiveScene.get()})
    {
        if (!scene)
            continue;
        for (const auto& root : scene->Roots())
            if (GameObject* found = search(*root, search))
                return found;
    }
    return nullptr;
}

void SceneTree::RegisterScene(int buildIndex, std::string name, SceneBuilder builder)
{
    m_SceneRegistry[buildIndex] = {std::move(name), std::move(builder)};
}

std::shared_ptr<SceneLoadOperation> SceneTree::LoadSceneAsync(int buildIndex)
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

int SceneTree::ActiveSceneIndex() const
{
    return m_ActiveScene ? m_ActiveScene->BuildIndex() : -1;
}

void SceneTree::ActivatePendingLoad()
{
    if (m_PendingLoads.empty())
        return;
    std::shared_ptr<SceneLoadOperation> operation = m_PendingLoads.front();
    operation->MarkLoaded();
    if (!operation->AllowActivation())
        return;
    m_PendingLoads.erase(m_PendingLoads.begin());
    m_SceneActivating.Invoke(operation->BuildIndex());

    if (m_ActiveScene)
    {
        RunSceneRemovalHooks(*m_ActiveScene);
        m_ActiveScene.reset();
    }
    // The kept copies were of the old scene's templates.
    m_Recycled.clear();

    const RegisteredScene& registered = m_SceneRegistry.at(operation->BuildIndex());
    m_ActiveScene = std::make_unique<Scene>(operation->BuildIndex(), registered.name);
    m_SceneBeingBuilt = m_ActiveScene.get();
    BeginCreationBatch();
    registered.builder(*m_Services.engine);
    m_SceneBeingBuilt = nullptr;
    EndCreationBatch();

    m_SceneLoaded.Invoke(*m_ActiveScene, SceneLoadMode::Single);
    operation->Complete();
}

void SceneTree::SetAppPaused(bool paused)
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

void SceneTree::SendContact(GameObject& target, const Contact& contact)
{
    for (const auto& ref : SnapshotComponents(target))
        if (Component* component = ref.Get();
            component && component->m_Created && !component->IsPendingRemoval())
            component->OnContact(contact);
}

void SceneTree::SendTriggerEnter(GameObject& target, const TriggerEntry& entry)
{
    for (const auto& ref : SnapshotComponents(target))
        if (Component* component = ref.Get();
            component && component->m_Created && !component->IsPendingRemoval())
            component->OnTriggerEnter(entry);
}

} // namespace engine
