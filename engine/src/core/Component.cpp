#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneTree.h"

#include <cassert>

namespace engine
{

Component::Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}

Component::~Component() = default;

Engine& Component::GetEngine() const
{
    assert(m_Owner && "component used before it was added to an object");
    return m_Owner->GetEngine();
}

EngineServices& Component::Services() const
{
    assert(m_Owner && "component used before it was added to an object");
    return m_Owner->Services();
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    if (m_Owner)
        Services().scenes->ReportEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && !IsPendingRemoval() && m_Owner->ActiveInHierarchy();
}

bool Component::IsPendingRemoval() const
{
    return m_PendingRemoval || (m_Owner && m_Owner->IsPendingRemoval());
}

void Component::RemoveSelf()
{
    if (m_Owner)
        Services().scenes->Remove(*this);
}

void Component::StartRoutine(Routine routine)
{
    Services().routines->Start(*this, std::move(routine));
}

} // namespace engine
