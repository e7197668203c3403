#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <type_traits>

namespace engine
{

/// A safe reference to a scene object or component: reads as empty ("none or destroyed") once its
/// target is gone. A resolved pointer is only valid for the current frame.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* target) : m_Handle(target ? HandleOf(target) : Handle{}) {}
    Ref(T& target) : m_Handle(HandleOf(&target)) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : m_Handle(other.GetHandle()) {}

    /// The target, or nullptr when none or destroyed.
    T* Get() const { return static_cast<T*>(detail::ResolveHandle(m_Handle)); }
    T* operator->() const { return Resolved(); }
    T& operator*() const { return *Resolved(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { m_Handle = {}; }
    Handle GetHandle() const { return m_Handle; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_Handle == b.m_Handle; }

private:
    T* Resolved() const
    {
        T* target = Get();
        assert(target && "handle used after the object was removed");
        return target;
    }
    static Handle HandleOf(const T* target) { return static_cast<const Object*>(target)->GetHandle(); }
    Handle m_Handle;
};

} // namespace engine
