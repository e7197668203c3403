#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <memory>

namespace engine
{

class Engine;
struct EngineServices;
class GameObject;
struct Contact;
struct TriggerEntry;

/// A behaviour attached to a scene object. The engine calls its hooks in a fixed order (see
/// docs/architecture.md); a hook never runs on a component whose removal is pending.
class Component : public Object
{
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    /// The scene object this component is attached to.
    GameObject& Owner() const { return *m_Owner; }
    Engine& GetEngine() const;
    /// The owning engine's services, for the engine's own modules (they sit below the engine).
    EngineServices& Services() const;

    bool Enabled() const { return m_Enabled; }
    /// Enabling a component that has not had its first frame schedules it for the next one.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not pending removal.
    bool IsActiveAndEnabled() const;
    /// Its own removal or its object's is pending; no hook runs any more.
    bool IsPendingRemoval() const override;

    /// Removes this component at the end of the frame; a component can only remove itself.
    void RemoveSelf();

    /// Starts a timed routine owned by this component: it runs at once up to its first wait and ends
    /// when this component goes away.
    void StartRoutine(Routine routine);

    /// Sibling lookups by type; the first match in attach order, or nullptr.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren() const;
    template <class T> T* GetComponentInParent() const;

    /// A new component of the same type with this one's fields; used to copy templates.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Makes this component again, in its own memory, as Clone would make it from a component of the
    /// same type: destroyed, then copy-constructed. It is left with no owner.
    virtual void RemakeFrom(const Component& source) = 0;

protected:
    /// Once, when the owner is first active in the hierarchy, whether or not this component is enabled.
    virtual void OnCreate() {}
    /// Once, when first enabled on an active object, before its first fixed step or frame step.
    virtual void OnFirstFrame() {}
    /// Every frame while active and enabled.
    virtual void OnFrame() {}
    /// Every fixed physics step while active and enabled.
    virtual void OnFixedStep() {}
    /// After a physics step, for each solid contact that began in it.
    virtual void OnContact(const Contact&) {}
    /// After a physics step, for each trigger shape that was entered in it.
    virtual void OnTriggerEnter(const TriggerEntry&) {}
    /// When the app goes to the background (true) or comes back (false).
    virtual void OnAppPause(bool) {}
    /// When the component becomes active and enabled, and when it stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Just before the component is destroyed (its removal, its object's, or a scene unload).
    virtual void OnRemove() {}

private:
    friend class SceneTree;
    friend class GameObject;

    GameObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_IsLive = false; // between OnEnable and OnDisable
    bool m_PendingRemoval = false;
    std::size_t m_RegistryIndex = 0;
};

/// Base to derive game components from: supplies Clone() through the copy constructor.
template <class Derived, class Base = Component> class ComponentOf : public Base
{
public:
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void RemakeFrom(const Component& source) override
    {
        auto* self = static_cast<Derived*>(this);
        std::destroy_at(self);
        std::construct_at(self, static_cast<const Derived&>(source));
    }
};

} // namespace engine

#include "engine/core/GameObject.h"

template <class T> T* engine::Component::GetComponent() const
{
    return m_Owner->GetComponent<T>();
}
template <class T> T* engine::Component::GetComponentInChildren() const
{
    return m_Owner->GetComponentInChildren<T>();
}
template <class T> T* engine::Component::GetComponentInParent() const
{
    return m_Owner->GetComponentInParent<T>();
}
