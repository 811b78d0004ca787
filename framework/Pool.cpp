/*
 * Makes the copies a pool hands out and finds the class they are requested by. That class comes
 * from a throwaway build of the template; real copies go under the pool's node and join the
 * available list before Init() runs on them.
 */
#include "framework/Pool.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Brisk {

Pool Pool::ShallowCopy() const {
    Pool copy = *this;
    // A key already found when the settings were read is kept, which saves another build of the
    // template.
    if (!copy.prefabType) copy.prefabType = PoolObjectTypeOf(copy.poolPrefab);
    return copy;
}

PoolObject* Pool::InstantiateInPool() {
    Engine::GameObject* go = Engine::Instantiate(poolPrefab, poolParent.get());
    if (!go) return nullptr;
    PoolObject* object = go->GetComponent<PoolObject>();
    if (!object) {
        Engine::DestroyImmediate(go);
        return nullptr;
    }
    poolAvailable.push_back(object);
    object->Init();
    return object;
}

const std::type_info* Pool::PoolObjectTypeOf(const Engine::Prefab& prefab) {
    Engine::World* world = Engine::World::currentOrNull();
    if (!prefab || !world) return nullptr;
    Engine::World::BuildScope scope(*world);
    Engine::GameObject* probe = Engine::GameObject::Create(prefab.name());
    // Inactive before the builder runs: nothing it adds is woken before the probe goes.
    probe->SetActive(false);
    prefab.Build(*probe);
    const std::type_info* type = nullptr;
    // typeid of the dereferenced pointer yields the dynamic class, so a subclass component is
    // keyed as itself, not as PoolObject.
    if (PoolObject* object = probe->GetComponent<PoolObject>()) type = &typeid(*object);
    Engine::DestroyImmediate(probe);
    return type;
}

}  // namespace Brisk
