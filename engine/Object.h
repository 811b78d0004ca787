#pragma once
// Base of everything the scene holds (game objects and components), and the generation-checked
// handles that refer to them. A Ref<T> reads as null once its target has been destroyed, so a
// reference kept across frames can never dangle.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;

namespace detail {
// Slots of live objects. A slot's generation moves on at each destruction, so a handle naming
// an older generation resolves to null. Single-threaded by design: the scene lives on the
// main thread. Constant-initialised, so it is usable from any static initialiser.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
struct ObjectRegistry {
    std::vector<ObjectSlot> slots;  // slot 0 is never handed out
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
    std::uint64_t nextId = 1;
};
inline ObjectRegistry g_objects;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    std::uint64_t GetInstanceID() const { return id_; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    // Resolves a (slot, generation) pair; null when that object is gone.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation) {
        const auto& slots = detail::g_objects.slots;
        if (slot >= slots.size()) return nullptr;
        const detail::ObjectSlot& s = slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // Number of live objects (for leak checks in tests).
    static std::size_t LiveCount() { return detail::g_objects.live; }

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
    std::uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            slot_ = static_cast<const Object*>(p)->slot();
            gen_ = static_cast<const Object*>(p)->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        if (gen_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, gen_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    // Set once and never cleared by destruction: distinguishes "never assigned" from "missing".
    bool wasAssigned() const { return gen_ != 0; }
    void reset() { slot_ = gen_ = 0; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

}  // namespace Engine
