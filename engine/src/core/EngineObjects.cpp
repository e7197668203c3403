// Object and component lifecycle: creation hooks, activation, copies and deferred removal.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cassert>

namespace engine
{
namespace
{
void CollectComponents(GameObject& object, std::vector<Ref<Component>>& out)
{
    for (const auto& component : object.Components())
        out.emplace_back(component.get());
    for (const auto& child : object.Children())
        CollectComponents(*child, out);
}
} // namespace

void Engine::RegisterComponent(Component& component)
{
    component.m_RegistryIndex = m_Registry.size();
    m_Registry.push_back(&component);
}

void Engine::UnregisterComponent(Component& component)
{
    assert(component.m_RegistryIndex < m_Registry.size() &&
           m_Registry[component.m_RegistryIndex] == &component && "component registry out of step");
    m_Registry[component.m_RegistryIndex] = nullptr;
}

void Engine::CreateComponent(Component& component)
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

void Engine::RefreshLive(Component& component)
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

void Engine::OnObjectActivated(GameObject& object)
{
    std::vector<Ref<Component>> components;
    CollectComponents(object, components);
    for (const auto& ref : components)
    {
        Component* component = ref.Get();
        if (!component || !component->Owner().ActiveInHierarchy())
            continue;
        if (component->m_Created)
            RefreshLive(*component);
        else
            CreateComponent(*component);
    }
}

void Engine::OnObjectDeactivated(GameObject& object)
{
    std::vector<Ref<Component>> components;
    CollectComponents(object, components);
    for (const auto& ref : components)
        if (Component* component = ref.Get())
            RefreshLive(*component);
}

void Engine::EndCreationBatch()
{
    assert(m_CreationDepth > 0 && "creation batch ended twice");
    if (--m_CreationDepth > 0)
        return;
    // Creation hooks may make further objects; those are created at once since the batch is over.
    std::vector<Ref<Component>> deferred = std::move(m_DeferredCreation);
    m_DeferredCreation.clear();
    for (const auto& ref : deferred)
        if (Component* component = ref.Get(); component && component->Owner().ActiveInHierarchy())
            CreateComponent(*component);
}

Scene& Engine::TargetScene()
{
    if (m_SceneBeingBuilt)
        return *m_SceneBeingBuilt;
    if (!m_ActiveScene)
        m_ActiveScene = std::make_unique<Scene>(-1, "Untitled");
    return *m_ActiveScene;
}

GameObject& Engine::CreateObject(std::string name)
{
    TargetScene().AdoptRoot(std::make_unique<GameObject>(*this, std::move(name)));
    return *TargetScene().Roots().back();
}

GameObject& Engine::CreateTemplate(std::string name)
{
    auto root = std::make_unique<GameObject>(*this, std::move(name));
    root->m_IsTemplate = true;
    TargetScene().AdoptRoot(std::move(root));
    return *TargetScene().Roots().back();
}

std::unique_ptr<GameObject> Engine::CloneHierarchy(const GameObject& source)
{
    auto copy = std::make_unique<GameObject>(*this, source.Name());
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

GameObject& Engine::Instantiate(const GameObject& source, GameObject* parent)
{
    BeginCreationBatch();
    std::unique_ptr<GameObject> copy = CloneHierarchy(source);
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
        OnObjectActivated(placed);
    EndCreationBatch();
    return placed;
}

void Engine::Remove(GameObject& object)
{
    if (object.m_PendingRemoval)
        return;
    std::vector<GameObject*> unmarked{&object};
    while (!unmarked.empty())
    {
        GameObject* next = unmarked.back();
        unmarked.pop_back();
        next->m_PendingRemoval = true;
        for (const auto& child : next->m_Children)
            unmarked.push_back(child.get());
    }
    m_PendingRemovals.emplace_back(&object);
    OnObjectDeactivated(object);
}

void Engine::Remove(GameObject& object, double delaySeconds)
{
    if (delaySeconds <= 0.0)
    {
        Remove(object);
        return;
    }
    m_TimedRemovals.push_back({Ref<GameObject>(object), m_Time.m_GameTime + delaySeconds});
}

void Engine::KeepAcrossLoads(GameObject& object)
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

void Engine::RunRemovalHooks(GameObject& object)
{
    std::vector<Ref<Component>> components;
    CollectComponents(object, components);
    for (const auto& ref : components)
    {
        Component* component = ref.Get();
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
}

void Engine::RunSceneRemovalHooks(Scene& scene)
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

void Engine::DestroyObjectNow(GameObject& object)
{
    if (object.m_Parent)
        object.m_Parent->DetachChild(object);
    else if (object.m_Scene)
        object.m_Scene->ReleaseRoot(object);
}

void Engine::FlushRemovals()
{
    while (!m_PendingRemovals.empty() || !m_PendingComponentRemovals.empty())
    {
        std::vector<Ref<Component>> components = std::move(m_PendingComponentRemovals);
        m_PendingComponentRemovals.clear();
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
            UnregisterComponent(*component);
            auto& siblings = component->Owner().m_Components;
            std::erase_if(siblings, [&](const auto& owned) { return owned.get() == component; });
        }

        std::vector<Ref<GameObject>> objects = std::move(m_PendingRemovals);
        m_PendingRemovals.clear();
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get())
                RunRemovalHooks(*object);
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get())
                DestroyObjectNow(*object);
    }
}

void Engine::CompactRegistry()
{
    std::erase(m_Registry, nullptr);
    for (std::size_t i = 0; i < m_Registry.size(); ++i)
        m_Registry[i]->m_RegistryIndex = i;
}

GameObject* Engine::Find(std::string_view name)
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

} // namespace engine
