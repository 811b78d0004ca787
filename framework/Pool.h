#pragma once
// One pool of a PoolManager: the authored template and start quantity, the pool's key (the
// concrete PoolObject class found on the template's root), and the copies it holds.
//
// Copies are kept in two ordered lists: poolAvailable (inactive, ready to be taken, oldest
// first) and poolUnAvailable (handed out). A copy destroyed behind the pool's back reads as
// null in either list; the manager drops such entries instead of handing them out.
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "framework/PoolObject.h"

namespace Brisk {

class Pool {
public:
    // ---- authored
    Engine::Prefab poolPrefab;
    int startPoolQuantity = 0;

    // ---- working state
    // The concrete class of the template's PoolObject; null while unknown (or when the
    // template has none, which no request can then match).
    const std::type_info* prefabType = nullptr;
    std::vector<Engine::Ref<PoolObject>> poolAvailable;
    std::vector<Engine::Ref<PoolObject>> poolUnAvailable;
    Engine::Ref<Engine::Transform> poolParent;

    // A field-by-field copy; when it has no key yet, the key becomes the class of the
    // template's PoolObject component.
    Pool ShallowCopy() const;
    // One more copy of the template under poolParent, appended to poolAvailable, then Init().
    // Returns it (null, and nothing appended, when the template has no PoolObject).
    PoolObject* InstantiateInPool();

    // The concrete class of the PoolObject on the template's root, found by building the
    // template once on an inactive probe that is destroyed at once (no hook of it runs);
    // null when the template is invalid or has none (or no world is running).
    static const std::type_info* PoolObjectTypeOf(const Engine::Prefab& prefab);
};

}  // namespace Brisk
