#pragma once
// Lists lent out and given back, so code that needs a scratch list on every call (mesh effects
// on every rebuild) reuses the storage of earlier calls instead of allocating. Main thread only.
//
//   std::vector<UIVertex>* list = ListPool<UIVertex>::Get();   // empty, capacity kept
//   ...
//   ListPool<UIVertex>::Release(list);
#include <memory>
#include <vector>

namespace Engine::UI {

template <typename T>
class ListPool {
public:
    // An empty list (one given back earlier when there is one).
    static std::vector<T>* Get() {
        auto& free = pool();
        if (free.empty()) return new std::vector<T>();
        std::vector<T>* list = free.back().release();
        free.pop_back();
        return list;
    }
    // Takes the list back, emptied; null is ignored.
    static void Release(std::vector<T>* list) {
        if (!list) return;
        list->clear();
        pool().emplace_back(list);
    }
    // Lists waiting to be lent.
    static std::size_t freeCount() { return pool().size(); }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& pool() {
        static std::vector<std::unique_ptr<std::vector<T>>> free;
        return free;
    }
};

}  // namespace Engine::UI
