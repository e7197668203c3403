#include "engine/core/GameObject.h"

#include "engine/core/SceneTree.h"

#include <algorithm>
#include <cassert>

namespace engine
{

GameObject::GameObject(EngineServices& services, std::string name)
    : m_Services(&services), m_Name(std::move(name)), m_Transform(*this)
{
}

GameObject::~GameObject()
{
    m_Children.clear();
    for (const auto& component : m_Components)
        m_Services->scenes->ReportDestroyed(*component);
}

bool GameObject::ActiveInHierarchy() const
{
    const GameObject* root = this;
    for (const GameObject* object = this; object; object = object->m_Parent)
    {
        if (!object->m_ActiveSelf || object->m_IsTemplate)
            return false;
        root = object;
    }
    // A hierarchy that is being copied has no scene yet and is not active.
    return root->m_Scene != nullptr;
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
        return;
    const bool wasActive = ActiveInHierarchy();
    m_ActiveSelf = active;
    const bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive)
        m_Services->scenes->ReportActivated(*this);
    else if (wasActive && !isActive)
        m_Services->scenes->ReportDeactivated(*this);
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (const auto& child : m_Children)
        if (child->m_Name == name)
            return child.get();
    return nullptr;
}

Scene* GameObject::GetScene() const
{
    const GameObject* root = this;
    while (root->m_Parent)
        root = root->m_Parent;
    return root->m_Scene;
}

GameObject& GameObject::CreateChild(std::string name)
{
    auto child = std::make_unique<GameObject>(*m_Services, std::move(name));
    child->m_Parent = this;
    m_Children.push_back(std::move(child));
    return *m_Children.back();
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlacement)
{
    if (newParent == m_Parent)
        return;
    for (const GameObject* above = newParent; above; above = above->m_Parent)
        assert(above != this && "an object cannot become a child of itself or of its own children");

    Scene* scene = GetScene();
    const bool wasActive = ActiveInHierarchy();
    const Vec3 worldPosition = m_Transform.Position();
    const Quat worldRotation = m_Transform.Rotation();
    const Vec3 worldScale = m_Transform.LossyScale();

    std::unique_ptr<GameObject> self = m_Parent ? m_Parent->DetachChild(*this) : scene->ReleaseRoot(*this);
    assert(self && "object not found where its parent link says it is");
    if (newParent)
    {
        m_Parent = newParent;
        newParent->m_Children.push_back(std::move(self));
    }
    else
    {
        m_Parent = nullptr;
        scene->AdoptRoot(std::move(self));
    }

    if (keepWorldPlacement)
    {
        m_Transform.SetPosition(worldPosition);
        m_Transform.SetRotation(worldRotation);
        m_Transform.SetLossyScale(worldScale);
    }

    const bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive)
        m_Services->scenes->ReportActivated(*this);
    else if (wasActive && !isActive)
        m_Services->scenes->ReportDeactivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached.m_Owner = this;
    m_Components.push_back(std::move(component));
    m_Services->scenes->ReportAttached(attached);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child)
{
    auto found = std::find_if(m_Children.begin(), m_Children.end(),
                              [&](const auto& owned) { return owned.get() == &child; });
    if (found == m_Children.end())
        return nullptr;
    std::unique_ptr<GameObject> detached = std::move(*found);
    m_Children.erase(found);
    detached->m_Parent = nullptr;
    return detached;
}

} // namespace engine
