#pragma once

#include "engine/core/EngineServices.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Component;
class Scene;

/// A scene object: a name, an active flag, a transform, children in order and components. Root objects
/// are owned by their scene; children by their parent; components by their object.
class GameObject final : public Object
{
public:
    GameObject(EngineServices& services, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    /// The object's own flag.
    bool ActiveSelf() const { return m_ActiveSelf; }
    /// True when this object and every parent above it are active.
    bool ActiveInHierarchy() const;
    /// Activating runs the creation hooks of components that have not had them yet.
    void SetActive(bool active);
    /// Removal requested (deferred to the end of the frame, or by a timer that has run out).
    bool IsPendingRemoval() const override { return m_PendingRemoval; }

    /// For a template copied again and again: a removed copy of it is kept, with fresh handles (every Ref
    /// to it reads empty as for any removed object), and the next copy is that one, its fields taken
    /// anew from the template (each component copy-constructed in place), instead of memory freed and
    /// allocated again. A copy whose components or children changed is freed as usual.
    void SetCopiesRecycled(bool recycled) { m_RecyclesCopies = recycled; }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    GameObject* Parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_Children; }
    /// The direct child with that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    /// The scene that owns this object's hierarchy.
    Scene* GetScene() const;

    /// Creates a child at the parent's origin.
    GameObject& CreateChild(std::string name);
    /// Moves this object under a new parent (nullptr: to the root of its scene). With keepWorldPlacement
    /// the world position, rotation and scale stay as they were; otherwise the local values stay.
    void SetParent(GameObject* newParent, bool keepWorldPlacement = true);

    /// Attaches a new component. Its creation hook runs at once if this object is active (deferred
    /// while a scene is being built, until the whole scene exists).
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// Searches this object first, then its children depth first.
    template <class T> T* GetComponentInChildren() const;
    /// Searches this object first, then each parent up to the root.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    Engine& GetEngine() const { return *m_Services->engine; }
    EngineServices& Services() const { return *m_Services; }

private:
    friend class SceneTree;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    EngineServices* m_Services;
    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_PendingRemoval = false;
    bool m_IsTemplate = false;
    bool m_RecyclesCopies = false;
    // On a copy's root: the object it was copied from, when that one recycles its copies.
    Handle m_CopySource;
    Transform m_Transform;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
};

} // namespace engine

#include "engine/core/Component.h"

template <class T> T* engine::GameObject::GetComponent() const
{
    for (const auto& component : m_Components)
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsPendingRemoval())
            return match;
    return nullptr;
}

template <class T> std::vector<T*> engine::GameObject::GetComponents() const
{
    std::vector<T*> matches;
    for (const auto& component : m_Components)
        if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsPendingRemoval())
            matches.push_back(match);
    return matches;
}

template <class T> T* engine::GameObject::GetComponentInChildren() const
{
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : m_Children)
        if (T* found = child->GetComponentInChildren<T>())
            return found;
    return nullptr;
}

template <class T> T* engine::GameObject::GetComponentInParent() const
{
    for (const GameObject* object = this; object; object = object->m_Parent)
        if (T* found = object->GetComponent<T>())
            return found;
    return nullptr;
}
