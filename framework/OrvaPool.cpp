/*
 * Hands out reusable instances of effect templates, with one pool per template name, found through
 * a shared list. Spawn finds or creates the pool, then takes an unused instance or makes one while
 * the capacity allows; Despawn looks for the pool that has the instance in use and gives it back.
 * An instance is listed in free_ or inUse_ and moves between them in Take and ReleaseIfInUse.
 * Pools and instances can be destroyed from outside, leaving references that read as null, so the
 * lists are cleaned as they are used.
 */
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
using Engine::Quaternion;

// The live pools of the loaded scenes; few (one per effect template), so a scan finds one.
std::vector<Engine::Ref<OrvaPool>>& Pools() {
    static std::vector<Engine::Ref<OrvaPool>> pools;
    return pools;
}

template <class E>
bool IsGone(const E& e) {
    return e.object.get() == nullptr;
}

}  // namespace

// Pools are matched by name alone, so two templates with the same name share the pool, and the
// instances, of the first.
OrvaPool* OrvaPool::PoolFor(const Engine::Prefab& prefab) {
    auto& pools = Pools();
    for (const Engine::Ref<OrvaPool>& p : pools)
        if (OrvaPool* pool = p.get(); pool && pool->poolTemplate.name() == prefab.name())
            return pool;
    // Dead references are cleared only when a pool is about to be added; the scan above just steps
    // over them.
    std::erase_if(pools, [](const Engine::Ref<OrvaPool>& p) { return p.get() == nullptr; });
    GameObject* holder = GameObject::Create(prefab.name() + poolSuffix);
    auto* pool = holder->AddComponent<OrvaPool>();
    pool->poolTemplate = prefab;
    pool->free_.reserve(static_cast<std::size_t>(pool->capacity));
    pool->inUse_.reserve(static_cast<std::size_t>(pool->capacity));
    pools.push_back(pool);
    return pool;
}

// The result is null for a template without a builder, at full capacity or when instantiation
// fails, so callers have to check it.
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
    // Null must stop here: a destroyed instance also reads as null, so it would match such an
    // entry in ReleaseIfInUse.
    if (!instance) return;
    for (const Engine::Ref<OrvaPool>& p : Pools())
        if (OrvaPool* pool = p.get(); pool && pool->ReleaseIfInUse(instance)) return;
}

void OrvaPool::SetCapacity(const Engine::Prefab& prefab, int newCapacity, int prewarm) {
    if (!prefab) return;
    OrvaPool* pool = PoolFor(prefab);
    // Clamped before the reserves, where a negative value would turn into a huge size. Lowering
    // the capacity destroys nothing; it only limits making new instances.
    pool->capacity = std::max(newCapacity, 1);
    pool->free_.reserve(static_cast<std::size_t>(pool->capacity));
    pool->inUse_.reserve(static_cast<std::size_t>(pool->capacity));
    pool->DropDestroyed();
    // With capacity 5, 2 in use, 1 free and prewarm 4, two are made: the total reaches 5 while
    // only 3 are free.
    while (pool->freeCount() < prewarm && pool->freeCount() + pool->inUseCount() < pool->capacity) {
        Entry made;
        // Without this exit a template that fails to instantiate would keep the loop running
        // forever.
        if (!pool->Make(made)) break;
        pool->free_.push_back(made);
    }
}

int OrvaPool::freeCount() const {
    return static_cast<int>(
        std::count_if(free_.begin(), free_.end(), [](const Entry& e) { return !IsGone(e); }));
}

int OrvaPool::inUseCount() const {
    return static_cast<int>(
        std::count_if(inUse_.begin(), inUse_.end(), [](const Entry& e) { return !IsGone(e); }));
}

bool OrvaPool::IsInUse(const GameObject* instance) const {
    return instance && std::any_of(inUse_.begin(), inUse_.end(),
                                   [&](const Entry& e) { return e.object.get() == instance; });
}

void OrvaPool::DropDestroyed() {
    std::erase_if(free_, IsGone<Entry>);
    std::erase_if(inUse_, IsGone<Entry>);
}

GameObject* OrvaPool::Make(Entry& out) {
    GameObject* made = Engine::Instantiate(poolTemplate, transform());
    if (!made) return nullptr;
    // The particle learns its pool before Init or the deactivation below runs.
    if (auto* particle = made->GetComponent<OrvaPooledParticle>()) particle->pool = this;
    Brisk::PoolObject* hooks = made->GetComponent<Brisk::PoolObject>();
    out = {made, hooks};
    // Waits inactive like every unused instance; Take activates it where it is wanted.
    if (hooks)
        hooks->Init();
    else
        made->SetActive(false);
    return made;
}

GameObject* OrvaPool::Take(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                           Engine::Transform* parent) {
    // Instances destroyed while unused (with the scene) or in use (with their parent) are
    // dropped; a live instance on top needs no scan.
    while (!free_.empty() && IsGone(free_.back())) free_.pop_back();
    // Entries of destroyed instances would otherwise hold capacity: with capacity 3 and one of 3
    // destroyed, this leaves 2 and room for a new one.
    if (free_.empty()) std::erase_if(inUse_, IsGone<Entry>);
    Entry entry;
    if (!free_.empty()) {
        // The latest given back: its object is the likeliest to still be in the caches.
        entry = free_.back();
        free_.pop_back();
    } else if (static_cast<int>(inUse_.size()) < capacity) {
        if (!Make(entry)) return nullptr;
    } else {
        Engine::Debug::LogWarning(std::string(capacityMessage) + poolTemplate.name());
        return nullptr;
    }
    // Listed before activation, so a Despawn made while SetActive runs finds the instance.
    inUse_.push_back(entry);
    GameObject* instance = entry.object.get();
    Engine::Transform* t = instance->transform();
    t->SetParent(parent, false);
    t->SetPosition(position);
    // Most effects come back to the same turn (none, under an unturned spawner): leave the
    // pose alone then rather than renormalising it.
    const Quaternion parentTurn = parent ? parent->rotation() : Quaternion::identity();
    // `rotation` is a world turn, so the parent's turn is taken out: a parent turned 90 degrees
    // about an axis and the same turn requested give no local turn.
    const Quaternion local = parentTurn == Quaternion::identity()
                                 ? rotation
                                 : Quaternion::Inverse(parentTurn) * rotation;
    if (!(t->localRotation() == local)) t->SetLocalRotation(local);
    // Activated last, so code that runs on activation sees the final parent and pose.
    instance->SetActive(true);
    return instance;
}

void OrvaPool::Release(GameObject* instance) { ReleaseIfInUse(instance); }

bool OrvaPool::ReleaseIfInUse(GameObject* instance) {
    auto it = std::find_if(inUse_.begin(), inUse_.end(),
                           [&](const Entry& e) { return e.object.get() == instance; });
    if (it == inUse_.end()) return false;
    // Copied because the erase invalidates the iterator. Leaving inUse_ before the hooks run makes
    // a nested Despawn of the same instance do nothing, and joining free_ last keeps a nested
    // Spawn from taking it half returned.
    const Entry entry = *it;
    inUse_.erase(it);
    if (Brisk::PoolObject* hooks = entry.hooks.get())
        hooks->Clear();
    else
        instance->SetActive(false);
    // Moved back under the pool, so it no longer goes with the parent it was spawned under.
    instance->transform()->SetParent(transform(), false);
    free_.push_back(entry);
    return true;
}

void OrvaPool::OnDestroy() {
    // Removes this pool along with dead references, so the next Spawn of the template creates a
    // new pool.
    std::erase_if(Pools(), [this](const Engine::Ref<OrvaPool>& p) {
        return p.get() == nullptr || p.get() == this;
    });
}

}  // namespace OrvaGames
