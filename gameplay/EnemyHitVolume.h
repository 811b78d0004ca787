#pragma once
// The enemy's counting capsule lives on a child object of its own layer (so it meets only
// projectiles); this hands what enters it to the Enemy on the root, whose hit rule then reads
// it as a contact with one of the enemy's own trigger colliders.
#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class Collider;
}  // namespace Engine
class Enemy;

class EnemyHitVolume : public Engine::Behaviour {
public:
    // The nearest Enemy on this object or its ancestors, taken when created.
    Engine::Ref<Enemy> enemy;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider* other) override;
};
