/*
 * Lends pooled objects out by class and takes them back. Start builds the working pools from the
 * settings; the list is empty until InitPools has run. A request then moves the front entry of a
 * pool's available list to its handed-out list, and a return puts it at the back of the available
 * list.
 */
#include "framework/PoolManager.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"

namespace Brisk {

void PoolManager::Awake() { Instance = this; }

void PoolManager::Start() { InitPools(); }

void PoolManager::OnDestroy() {
    // A newer manager may have replaced Instance in its Awake, and destroying the older one must
    // not clear that.
    if (Instance.get() == this) Instance.reset();
}

void PoolManager::InitPools() {
    pools.clear();
    pools.reserve(poolSettings.pools.size());
    poolsParent = Engine::GameObject::Create(poolsParentName)->transform();
    for (const Pool& configured : poolSettings.pools) {
        Pool& pool = pools.emplace_back(configured.ShallowCopy());
        pool.poolAvailable.clear();
        pool.poolUnAvailable.clear();
        const int start = std::max(pool.startPoolQuantity, 0);
        pool.poolAvailable.reserve(static_cast<std::size_t>(start));
        // Named apart from the publisher pools' "<template> Pool" holders.
        pool.poolParent =
            Engine::GameObject::Create("PoolManager " + pool.poolPrefab.name())->transform();
        // A template without a PoolObject can never be handed out: make no copies of it.
        if (!pool.prefabType) continue;
        for (int i = 0; i < start; ++i) pool.InstantiateInPool();
    }
}

PoolObject* PoolManager::GetFromPool(const std::type_info& _poolType) {
    // The exact class match is what makes the static_cast in the GetFromPool template valid.
    auto it = std::find_if(pools.begin(), pools.end(), [&](const Pool& p) {
        return p.prefabType && *p.prefabType == _poolType;
    });
    if (it == pools.end()) return nullptr;
    Pool& pool = *it;
    // Copies destroyed behind the pool's back are dropped, never handed out.
    auto dead = std::find_if(pool.poolAvailable.begin(), pool.poolAvailable.end(),
                             [](const Engine::Ref<PoolObject>& r) { return r.get() != nullptr; });
    // Only null entries ahead of the first live one go: null, null, A, null becomes A, null, and
    // the last one waits until it reaches the front.
    pool.poolAvailable.erase(pool.poolAvailable.begin(), dead);
    // A new copy is appended to the empty list, so front() below is that copy.
    if (pool.poolAvailable.empty() && !pool.InstantiateInPool()) return nullptr;
    PoolObject* object = pool.poolAvailable.front().get();
    pool.poolAvailable.erase(pool.poolAvailable.begin());
    pool.poolUnAvailable.push_back(object);
    return object;
}

void PoolManager::SendBackToPool(PoolObject* _poolObject) {
    if (!_poolObject) return;
    for (Pool& pool : pools) {
        auto& out = pool.poolUnAvailable;
        auto it = std::find_if(out.begin(), out.end(), [&](const Engine::Ref<PoolObject>& r) {
            return r.get() == _poolObject;
        });
        // An object given back twice is in no handed-out list the second time, so it cannot be
        // queued twice.
        if (it == out.end()) continue;
        _poolObject->Clear();
        if (Engine::Transform* parent = pool.poolParent.get())
            _poolObject->transform()->SetParent(parent, false);
        pool.poolAvailable.push_back(_poolObject);
        // Must come before erase_if, which may shift the elements and invalidate the iterator.
        out.erase(it);
        // Entries of copies destroyed while handed out would otherwise stay for good.
        std::erase_if(out, [](const Engine::Ref<PoolObject>& r) { return r.get() == nullptr; });
        return;
    }
}

}  // namespace Brisk
