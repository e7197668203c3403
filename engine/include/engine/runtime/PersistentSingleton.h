#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Engine.h"

namespace engine
{

/// What a later copy of a persistent singleton removes of itself.
enum class DuplicateRemoval
{
    /// Only the copy's component: its object may carry other live behaviour.
    Component,
    /// The copy's whole object.
    Object,
};

/// For a component that must exist once and survive scene loads: the first instance stores itself in
/// `instance` and keeps its object across loads; a later one removes itself and is told false, so its
/// creation hook stops there. An instance left over from an earlier engine reads as empty and is replaced.
template <class T> bool ClaimPersistentSingleton(Ref<T>& instance, T& self, DuplicateRemoval removal)
{
    if (instance && instance.Get() != &self)
    {
        if (removal == DuplicateRemoval::Component)
            self.RemoveSelf();
        else
            self.GetEngine().Remove(self.Owner());
        return false;
    }
    self.GetEngine().KeepAcrossLoads(self.Owner());
    instance = &self;
    return true;
}

} // namespace engine
