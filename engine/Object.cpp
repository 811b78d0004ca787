/*
 * Gives each object a slot in the shared registry on construction and takes the slot back on
 * destruction, moving its generation on both times.
 */
#include "engine/Object.h"

namespace Engine {

Object::Object() {
    detail::ObjectRegistry& r = detail::g_objects;
    if (r.slots.empty()) r.slots.emplace_back();  // reserve slot 0: "no object"
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    // Bound only after the list has stopped growing, since emplace_back may move every slot.
    detail::ObjectSlot& s = r.slots[slot_];
    // Generation 0 means "no object"; skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    s.object = this;
    generation_ = s.generation;
    id_ = r.nextId++;
    ++r.live;
}

Object::~Object() {
    detail::ObjectRegistry& r = detail::g_objects;
    detail::ObjectSlot& s = r.slots[slot_];
    s.object = nullptr;
    // A new slot's first object gets generation 1, its destruction makes that 2, and the next
    // occupant gets 3.
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(slot_);
    --r.live;
}

}  // namespace Engine
