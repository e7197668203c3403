#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine
{
namespace
{
struct Slot
{
    Object* target = nullptr;
    std::uint32_t generation = 1;
};

// Process-wide so that a handle kept in a static (a singleton's Instance) outlives the engine that made it
// and simply reads as empty afterwards. Main thread only.
class HandleTable
{
public:
    Handle Register(Object* target)
    {
        std::uint32_t index;
        if (!m_Free.empty())
        {
            index = m_Free.back();
            m_Free.pop_back();
        }
        else
        {
            index = static_cast<std::uint32_t>(m_Slots.size());
            m_Slots.emplace_back();
        }
        m_Slots[index].target = target;
        return {index, m_Slots[index].generation};
    }

    void Unregister(Handle handle)
    {
        assert(Resolve(handle) && "handle unregistered twice");
        Slot& slot = m_Slots[handle.index];
        slot.target = nullptr;
        ++slot.generation;
        if (slot.generation == 0)
            slot.generation = 1;
        m_Free.push_back(handle.index);
    }

    Object* Resolve(Handle handle) const
    {
        if (handle.generation == 0 || handle.index >= m_Slots.size())
            return nullptr;
        const Slot& slot = m_Slots[handle.index];
        return slot.generation == handle.generation ? slot.target : nullptr;
    }

private:
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_Free;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}
} // namespace

Object* detail::ResolveHandle(Handle handle)
{
    return Table().Resolve(handle);
}

Object::Object() : m_Handle(Table().Register(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object()
{
    Table().Unregister(m_Handle);
}

void Object::RenewHandle()
{
    Table().Unregister(m_Handle);
    m_Handle = Table().Register(this);
}

} // namespace engine
