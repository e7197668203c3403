#pragma once

#include "engine/core/Handle.h"

namespace engine
{

/// Base of everything a Ref can point to (scene objects and components). Registers a generational
/// handle for its lifetime; a copy gets a handle of its own.
class Object
{
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// This object's handle; it resolves to this object until the destructor runs.
    Handle GetHandle() const { return m_Handle; }
    /// Its removal has been requested: no hook runs on it and the routines it owns are not resumed.
    virtual bool IsPendingRemoval() const { return false; }

private:
    friend class SceneTree;

    // Lets go of the handle, so that every Ref to this object reads empty, and takes a new one: for an
    // object that the scene tree keeps to be made again instead of destroying it.
    void RenewHandle();

    Handle m_Handle;
};

} // namespace engine
