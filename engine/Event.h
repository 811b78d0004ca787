#pragma once
// Multicast event without results. A handler is a (target, member function) pair and two
// handlers are equal when both parts are. The same handler may be added more than once and
// then runs once per occurrence.
//
// Raising walks a snapshot of the list, so handlers added or removed during a raise take
// effect from the next raise. Removing deletes the last equal occurrence. Add and Remove
// replace the list as a whole; raising allocates nothing.
//
// When the target is an engine Object, the handler remembers its handle: a raise skips a
// target that has been destroyed, even when it is still in the snapshot being walked.
// An exception from a handler stops the raise and goes back to the raiser.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace Engine {

template <class... Args>
class Event {
    struct Handler {
        void* target = nullptr;
        std::array<unsigned char, 16> method{};  // the member pointer's bytes, for equality
        void (*invoke)(const Handler&, Args...) = nullptr;
        void (*freeFn)(Args...) = nullptr;
        std::uint32_t slot = 0, generation = 0;  // liveness of Object targets
        bool isObject = false;

        bool operator==(const Handler& o) const {
            return target == o.target && method == o.method && invoke == o.invoke &&
                   freeFn == o.freeFn;
        }
    };
    using List = std::vector<Handler>;

public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Edit([&](List& l) { l.push_back(Make(target, method)); });
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        Handler h = Make(target, method);
        Edit([&](List& l) { RemoveLast(l, h); });
    }
    // Plain functions (no target).
    void Add(void (*fn)(Args...)) {
        Edit([&](List& l) { l.push_back(MakeFree(fn)); });
    }
    void Remove(void (*fn)(Args...)) {
        Handler h = MakeFree(fn);
        Edit([&](List& l) { RemoveLast(l, h); });
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) {
            if (h.isObject && Object::Resolve(h.slot, h.generation) == nullptr) continue;
            if (h.freeFn)
                h.freeFn(args...);
            else
                h.invoke(h, args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t count() const { return list_ ? list_->size() : 0; }
    template <class T>
    bool Contains(T* target, void (T::*method)(Args...)) const {
        if (!list_) return false;
        Handler h = Make(target, method);
        for (auto& x : *list_)
            if (x == h) return true;
        return false;
    }
    void Clear() { list_.reset(); }

private:
    template <class T>
    static Handler Make(T* target, void (T::*method)(Args...)) {
        using M = void (T::*)(Args...);
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        Handler h;
        h.target = static_cast<void*>(target);
        std::memcpy(h.method.data(), &method, sizeof(M));
        h.invoke = [](const Handler& self, Args... a) {
            M m;
            std::memcpy(&m, self.method.data(), sizeof(M));
            (static_cast<T*>(self.target)->*m)(a...);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            const Object* o = static_cast<const Object*>(target);
            h.isObject = true;
            h.slot = o->slot();
            h.generation = o->generation();
        }
        return h;
    }
    static Handler MakeFree(void (*fn)(Args...)) {
        Handler h;
        h.freeFn = fn;
        return h;
    }
    static void RemoveLast(List& l, const Handler& h) {
        for (auto it = l.rbegin(); it != l.rend(); ++it)
            if (*it == h) {
                l.erase(std::next(it).base());
                return;
            }
    }
    template <class F>
    void Edit(F&& f) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        f(*next);
        list_ = std::move(next);
    }

    std::shared_ptr<const List> list_;
};

}  // namespace Engine
