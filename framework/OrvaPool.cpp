#include "framework/OrvaPool.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/OrvaPooledParticle.h"
#include "framework/PoolObject.h"

namespace OrvaGames {
namespace {

using Engine::GameObject;

// The live pools of the loaded scenes; few (one per effect template), so a scan finds one.
std::vector<Engine::Ref<OrvaPool>>& Pools() {
    static std::vector<Engine::Ref<OrvaPool>> pools;
    return pools;
}

bool IsGone(const Engine::Ref<GameObject>& r) { return r.get() == nullptr; }

}  // namespace

OrvaPool* OrvaPool::PoolFor(const Engine::Prefab& prefab) {
    auto& pools = Pools();
    for (const Engine::Ref<OrvaPool>& p : pools)
        if (OrvaPool* pool = p.get(); pool && pool->poolTemplate.name() == prefab.name())
            return pool;
    std::erase_if(pools, [](const Engine::Ref<OrvaPool>& p) { return p.get() == nullptr; });
    GameObject* holder = GameObject::Create(prefab.name() + poolSuffix);
    auto* pool = holder->AddComponent<OrvaPool>();
    pool->poolTemplate = prefab;
    pool->free_.reserve(static_cast<std::size_t>(pool->capacity));
    pool->inUse_.reserve(static_cast<std::size_t>(pool->capacity));
    pools.push_back(pool);
    return pool;
}

GameObject* OrvaPool::Spawn(const Engine::Prefab& prefab, const Engine::Vector3& position,
                            const Engine::Quaternion& rotation, Engine::Transform* parent) {
    if (!prefab) {
        Engine::Debug::LogWarning("OrvaPool: the template '" + prefab.name() +
                                  "' has no builder; nothing spawned");
        return nullptr;
    }
    return PoolFor(prefab)->Take(position, rotation, parent);
}

void OrvaPool::Despawn(GameObject* instance) {
    if (!instance) return;
    for (const Engine::Ref<OrvaPool>& p : Pools())
        if (OrvaPool* pool = p.get(); pool && pool->IsInUse(instance)) {
            pool->Release(instance);
            return;
        }
}

void OrvaPool::SetCapacity(const Engine::Prefab& prefab, int newCapacity, int prewarm) {
    if (!prefab) return;
    OrvaPool* pool = PoolFor(prefab);
    pool->capacity = std::max(newCapacity, 1);
    pool->free_.reserve(static_cast<std::size_t>(pool->capacity));
    pool->inUse_.reserve(static_cast<std::size_t>(pool->capacity));
    pool->DropDestroyed();
    while (pool->freeCount() < prewarm && pool->freeCount() + pool->inUseCount() < pool->capacity) {
        GameObject* made = pool->Make();
        if (!made) break;
        pool->free_.push_back(made);
    }
}

int OrvaPool::freeCount() const {
    return static_cast<int>(std::count_if(free_.begin(), free_.end(),
                                          [](const auto& r) { return r.get() != nullptr; }));
}

int OrvaPool::inUseCount() const {
    return static_cast<int>(std::count_if(inUse_.begin(), inUse_.end(),
                                          [](const auto& r) { return r.get() != nullptr; }));
}

bool OrvaPool::IsInUse(const GameObject* instance) const {
    return instance && std::any_of(inUse_.begin(), inUse_.end(),
                                   [&](const auto& r) { return r.get() == instance; });
}

void OrvaPool::DropDestroyed() {
    std::erase_if(free_, IsGone);
    std::erase_if(inUse_, IsGone);
}

GameObject* OrvaPool::Make() {
    GameObject* made = Engine::Instantiate(poolTemplate, transform());
    if (!made) return nullptr;
    if (auto* particle = made->GetComponent<OrvaPooledParticle>()) particle->pool = this;
    // Waits inactive like every unused instance; Take activates it where it is wanted.
    if (auto* poolObject = made->GetComponent<Brisk::PoolObject>())
        poolObject->Init();
    else
        made->SetActive(false);
    return made;
}

GameObject* OrvaPool::Take(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                           Engine::Transform* parent) {
    DropDestroyed();
    GameObject* instance = nullptr;
    if (!free_.empty()) {
        instance = free_.front().get();
        free_.erase(free_.begin());
    } else if (static_cast<int>(inUse_.size()) < capacity) {
        instance = Make();
        if (!instance) return nullptr;
    } else {
        Engine::Debug::LogWarning(std::string(capacityMessage) + poolTemplate.name());
        return nullptr;
    }
    inUse_.push_back(instance);
    Engine::Transform* t = instance->transform();
    t->SetParent(parent, false);
    t->SetPositionAndRotation(position, rotation);
    instance->SetActive(true);
    return instance;
}

void OrvaPool::Release(GameObject* instance) {
    auto it = std::find_if(inUse_.begin(), inUse_.end(),
                           [&](const auto& r) { return r.get() == instance; });
    if (it == inUse_.end()) return;
    inUse_.erase(it);
    if (auto* poolObject = instance->GetComponent<Brisk::PoolObject>())
        poolObject->Clear();
    else
        instance->SetActive(false);
    instance->transform()->SetParent(transform(), false);
    free_.push_back(instance);
}

void OrvaPool::OnDestroy() {
    std::erase_if(Pools(), [this](const Engine::Ref<OrvaPool>& p) {
        return p.get() == nullptr || p.get() == this;
    });
}

}  // namespace OrvaGames
