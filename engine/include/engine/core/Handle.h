#pragma once

#include <cstdint>

namespace engine
{

class Object;

/// Generational id of an engine object. Generation 0 never names a live object.
struct Handle
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend constexpr bool operator==(Handle a, Handle b) = default;
};

namespace detail
{
/// Resolves a handle to its live object, or nullptr once the object is destroyed.
Object* ResolveHandle(Handle handle);
} // namespace detail

} // namespace engine
