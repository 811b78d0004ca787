#pragma once
// The enemy fixture with the props registered: breakable props placed on the ground, enemies
// with knock-back, and a way to count what a prop shows.
#include "gameplay/KBZ_DestructibleModule.h"
#include "gameplay/KBZ_ExplosiveBarrel.h"
#include "gameplay/prefabs/PropPrefabs.h"
#include "tests/gameplay/EnemyFixture.h"

namespace GameplayTest {

class PropsFixture : public EnemyFixture {
protected:
    PropsFixture() { PropPrefabs::Register(); }

    KBZ_DestructibleModule* SpawnProp(std::string_view prefab, const Vector3& base,
                                      float yaw = 0.0f) {
        GameObject* go =
            Instantiate(Prefab::Find(std::string(prefab)), base, Quaternion::Euler(0, yaw, 0));
        auto* module = go->GetComponent<KBZ_DestructibleModule>();
        module->ActivatePhysics();
        return module;
    }
    static bool Intact(const KBZ_DestructibleModule* m) {
        return m->intactObject->activeSelf() && !m->scatteredObject->activeSelf();
    }
    static bool Scattered(const KBZ_DestructibleModule* m) {
        return !m->intactObject->activeSelf() && m->scatteredObject->activeSelf();
    }
};

}  // namespace GameplayTest
