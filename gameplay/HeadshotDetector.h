#pragma once
// The trigger volume on an enemy's head. A projectile that reaches it is stuck in the head and
// takes all the enemy's remaining hit points; a projectile that stuck there through its own
// probes (a child appearing under the detector) kills the enemy on the next frame. The head
// has no children of its own.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace Engine {
class Collider;
}  // namespace Engine
class Enemy;
class SimpleProjectile;

class HeadshotDetector : public Engine::Behaviour {
public:
    // The nearest Enemy on this object or its ancestors, taken when first active.
    Engine::Ref<Enemy> thisEnemy;
    // A head hit has been handled.
    bool dead = false;

    // A direct head hit by `projectile` (scene content entry point): stuck, death effect,
    // the enemy dies.
    void DamageHead(SimpleProjectile* projectile);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    // Places the stuck model inside the head: at the projectile's point of entry pushed
    // kEmbedDepth further along its flight, lying along the flight as a model stuck in a limb
    // does, at its own size.
    void AdjustStuckPose(SimpleProjectile* projectile);
    // The middle of the head's volume, world space.
    Engine::Vector3 HeadCentre() const;
};
