#include "engine/Object.h"

namespace Engine {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// Single-threaded by design: the scene lives on the main thread.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
    std::uint64_t nextId = 1;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = R();
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    Slot& s = r.slots[slot_];
    // Generation 0 means "no object"; skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    s.object = this;
    generation_ = s.generation;
    id_ = r.nextId++;
    ++r.live;
}

Object::~Object() {
    Registry& r = R();
    Slot& s = r.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    r.free.push_back(slot_);
    --r.live;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    Registry& r = R();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return R().live; }

}  // namespace Engine
