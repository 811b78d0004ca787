#pragma once
// Keeps ready-made, inactive copies of authored templates, so code can take an object of a
// given PoolObject class instead of creating one and give it back instead of destroying it.
//
//   auto* sparks = PoolManager::Instance->GetFromPool<HitSparks>();  // inactive, or null
//   sparks->transform()->SetPosition(p);
//   sparks->gameObject()->SetActive(true);
//   ...
//   PoolManager::Instance->SendBackToPool(sparks);                   // Clear(): inactive again
//
// Pools are built just before the manager's first frame (InitPools). They never shrink: an
// empty pool grows by one copy per request, and given-back copies are kept for reuse. Each
// pool's copies live under a top-level node of their own; a copy given back returns there,
// so a taker may parent it under a level object without the level's reset destroying it.
// The last manager created is the Instance.
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/Pool.h"
#include "framework/PoolManagerSettings.h"

namespace Brisk {

class PoolManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<PoolManager> Instance;
    static constexpr const char* poolsParentName = "poolsParent";

    PoolManagerSettings poolSettings;  // authored
    std::vector<Pool> pools;           // the working copies, built by InitPools
    Engine::Ref<Engine::Transform> poolsParent;

    // New working pools from poolSettings: one ShallowCopy each, with empty lists, a new
    // top-level node, and startPoolQuantity copies made in order.
    void InitPools();

    // The oldest available object of the first pool whose key is exactly `_poolType` (a copy
    // is made first when none is available); it is handed out inactive, as it is. None when
    // no pool has that key (and nothing is created).
    PoolObject* GetFromPool(const std::type_info& _poolType);
    template <class T>
    T* GetFromPool() {
        return static_cast<T*>(GetFromPool(typeid(T)));
    }
    // Gives a handed-out object back: Clear(), back under its pool's node, available again.
    // An object that is not handed out is ignored.
    void SendBackToPool(PoolObject* _poolObject);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Brisk
